#pragma once
// Triangle meshes on the CPU: what the shape generators and the model builder produce and the
// renderer uploads.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;  // unit length
    // rgb: the surface colour; a: how much the draw call's tint replaces it (1 for primitives,
    // 1 for the tinted parts of a model such as a customer's shirt, 0 for fixed parts)
    glm::vec4 colour{1.0f};
};

/// Indexed triangles, counter-clockwise seen from outside.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Appends `part` to `mesh`, moved by `transform`; normals follow the transform's rotation and
/// any non-uniform scale.
void appendTransformed(MeshData& mesh, const MeshData& part, const glm::mat4& transform);

/// Sets the colour and tint weight of every vertex.
void paint(MeshData& mesh, glm::vec3 colour, float tintWeight);

}  // namespace engine::render
