/*
 * Merges parts into one indexed mesh and colours whole meshes, vertex by vertex.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

// The transform needs an inverse, so no axis may be scaled to 0.
void appendTransformed(MeshData& mesh, const MeshData& part, const glm::mat4& transform) {
    // The inverse transpose keeps normals perpendicular to surfaces under non-uniform scale.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Taken before the part's vertices go in, since its indices count from its own first vertex:
    // with 24 vertices present, index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vertex& vertex : part.vertices) {
        mesh.vertices.push_back({glm::vec3(transform * glm::vec4(vertex.position, 1.0f)),
                                 glm::normalize(normalMatrix * vertex.normal), vertex.colour});
    }
    for (std::uint32_t index : part.indices) mesh.indices.push_back(base + index);
}

void paint(MeshData& mesh, glm::vec3 colour, float tintWeight) {
    for (Vertex& vertex : mesh.vertices) vertex.colour = glm::vec4(colour, tintWeight);
}

}  // namespace engine::render
