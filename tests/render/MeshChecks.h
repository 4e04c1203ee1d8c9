#pragma once
// Checks shared by the shape and model tests: every triangle faces the way its normals point.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Mesh.h"

namespace engine::render {

/// Fails the test when an index is out of range, a normal is not unit length, or a triangle's
/// winding disagrees with its vertex normals (it would be culled from the outside).
inline void expectWellFormed(const MeshData& mesh) {
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices) {
        ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(faceNormal) < 1e-7f) continue;  // a sliver has no side to face
        const glm::vec3 averageNormal = a.normal + b.normal + c.normal;
        ASSERT_GT(glm::dot(faceNormal, averageNormal), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace engine::render
