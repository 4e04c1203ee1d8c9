#include "engine/render/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

namespace {

using Index = std::uint32_t;

Index addVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal) {
    mesh.vertices.push_back({position, normal, glm::vec4(1.0f)});
    return static_cast<Index>(mesh.vertices.size() - 1);
}

// a-b-c-d counter-clockwise seen from the side the quad faces.
void addQuad(MeshData& mesh, Index a, Index b, Index c, Index d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A grid of (columns x rows) vertices laid out row by row, stitched into quads.
void stitchGrid(MeshData& mesh, Index first, int columns, int rows) {
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const Index a = first + static_cast<Index>(row * columns + column);
            const Index below = a + static_cast<Index>(columns);
            addQuad(mesh, a, below, below + 1, a + 1);
        }
    }
}

// The six faces of a cube as (normal, u axis, v axis) with u x v = normal.
struct Face {
    glm::vec3 normal, u, v;
};
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

MeshData makeBox() {
    MeshData mesh;
    for (const Face& face : kFaces) {
        const glm::vec3 centre = face.normal * 0.5f;
        const Index a = addVertex(mesh, centre - 0.5f * face.u - 0.5f * face.v, face.normal);
        const Index b = addVertex(mesh, centre + 0.5f * face.u - 0.5f * face.v, face.normal);
        const Index c = addVertex(mesh, centre + 0.5f * face.u + 0.5f * face.v, face.normal);
        const Index d = addVertex(mesh, centre - 0.5f * face.u + 0.5f * face.v, face.normal);
        addQuad(mesh, a, b, c, d);
    }
    return mesh;
}

// Each face is a grid whose outer rows bend around the edges: a point of the sharp box is pulled
// onto the rounded one by pushing it out from the nearest point of the inner box by the radius.
MeshData makeRoundedBox(glm::vec3 size, float radius, int segments) {
    const glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const glm::vec3 inner = half - radius;
    // Coordinates along one face axis in [-1, 1] of that axis's half size: the arc samples are
    // spaced evenly in angle over the 45 degrees each face covers.
    auto samples = [&](float halfSize, float innerSize) {
        std::vector<float> values;
        for (int i = segments; i >= 0; --i) {
            const float angle = glm::quarter_pi<float>() * static_cast<float>(i) / segments;
            values.push_back(-(innerSize + radius * std::tan(angle)) / halfSize);
        }
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::quarter_pi<float>() * static_cast<float>(i) / segments;
            values.push_back((innerSize + radius * std::tan(angle)) / halfSize);
        }
        return values;
    };
    MeshData mesh;
    for (const Face& face : kFaces) {
        const glm::vec3 absU = glm::abs(face.u), absV = glm::abs(face.v);
        const auto us = samples(glm::dot(half, absU), glm::dot(inner, absU));
        const auto vs = samples(glm::dot(half, absV), glm::dot(inner, absV));
        const Index first = static_cast<Index>(mesh.vertices.size());
        for (auto v = vs.rbegin(); v != vs.rend(); ++v) {
            for (float u : us) {
                const glm::vec3 onBox = (face.normal + face.u * u + face.v * *v) * half;
                const glm::vec3 nearest = glm::clamp(onBox, -inner, inner);
                const glm::vec3 out = onBox - nearest;
                const glm::vec3 normal =
                    glm::length(out) > 1e-6f ? glm::normalize(out) : face.normal;
                addVertex(mesh, nearest + normal * radius, normal);
            }
        }
        stitchGrid(mesh, first, static_cast<int>(us.size()), static_cast<int>(vs.size()));
    }
    return mesh;
}

glm::vec3 onCircle(int i, int segments, float radius, float y) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// A flat disc at height y facing up or down.
void addDisc(MeshData& mesh, int segments, float y, bool up) {
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const Index centre = addVertex(mesh, {0.0f, y, 0.0f}, normal);
    for (int i = 0; i <= segments; ++i) addVertex(mesh, onCircle(i, segments, 0.5f, y), normal);
    for (int i = 0; i < segments; ++i) {
        const Index a = centre + 1 + static_cast<Index>(i);
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
}

MeshData makeCylinder(int segments) {
    MeshData mesh;
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 normal = glm::normalize(onCircle(i, segments, 1.0f, 0.0f));
        addVertex(mesh, onCircle(i, segments, 0.5f, 0.5f), normal);
        addVertex(mesh, onCircle(i, segments, 0.5f, -0.5f), normal);
    }
    for (int i = 0; i < segments; ++i) {
        const Index top = static_cast<Index>(2 * i);
        addQuad(mesh, top, top + 1, top + 3, top + 2);
    }
    addDisc(mesh, segments, 0.5f, true);
    addDisc(mesh, segments, -0.5f, false);
    return mesh;
}

MeshData makeCone(int segments) {
    MeshData mesh;
    // The side leans by the ratio of radius to height (0.5 : 1).
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 normalA = glm::normalize(onCircle(i, segments, 1.0f, 0.5f));
        const glm::vec3 normalB = glm::normalize(onCircle(i + 1, segments, 1.0f, 0.5f));
        const glm::vec3 normalTip = glm::normalize(normalA + normalB);
        const Index a = addVertex(mesh, onCircle(i, segments, 0.5f, -0.5f), normalA);
        const Index b = addVertex(mesh, onCircle(i + 1, segments, 0.5f, -0.5f), normalB);
        const Index tip = addVertex(mesh, {0.0f, 0.5f, 0.0f}, normalTip);
        mesh.indices.insert(mesh.indices.end(), {a, b, tip});
    }
    addDisc(mesh, segments, -0.5f, false);
    return mesh;
}

// Rings of latitude from the top pole down; `ringY` lifts the upper half and lowers the lower
// half, which turns the sphere into a capsule.
MeshData makeRoundShape(int segments, float radius, float halfStraight) {
    // Half a turn from pole to pole in steps as long as those around: segments / 2 rings,
    // rounded up to even so the equator is a ring.
    const int rings = (segments / 2 + 1) / 2 * 2;
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / rings;
        const float lift = ring <= rings / 2 ? halfStraight : -halfStraight;
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 normal = onCircle(i, segments, std::sin(polar), std::cos(polar));
            addVertex(mesh, normal * radius + glm::vec3(0.0f, lift, 0.0f), normal);
        }
        // The straight middle of a capsule: repeat the equator at the lower height.
        if (ring == rings / 2 && halfStraight > 0.0f) {
            for (int i = 0; i <= segments; ++i) {
                const glm::vec3 normal = onCircle(i, segments, 1.0f, 0.0f);
                addVertex(mesh, normal * radius - glm::vec3(0.0f, halfStraight, 0.0f), normal);
            }
        }
    }
    const int rows = static_cast<int>(mesh.vertices.size()) / (segments + 1);
    stitchGrid(mesh, 0, segments + 1, rows);
    // Drop the zero-area triangles at the poles so normals checks and shading stay clean.
    MeshData cleaned{std::move(mesh.vertices), {}};
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = cleaned.vertices[mesh.indices[t]].position;
        const glm::vec3 b = cleaned.vertices[mesh.indices[t + 1]].position;
        const glm::vec3 c = cleaned.vertices[mesh.indices[t + 2]].position;
        if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) continue;
        cleaned.indices.insert(cleaned.indices.end(), mesh.indices.begin() + t,
                               mesh.indices.begin() + t + 3);
    }
    return cleaned;
}

MeshData makePlane() {
    MeshData mesh;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const Index a = addVertex(mesh, {-0.5f, 0.0f, 0.5f}, up);
    const Index b = addVertex(mesh, {0.5f, 0.0f, 0.5f}, up);
    const Index c = addVertex(mesh, {0.5f, 0.0f, -0.5f}, up);
    const Index d = addVertex(mesh, {-0.5f, 0.0f, -0.5f}, up);
    addQuad(mesh, a, b, c, d);
    return mesh;
}

MeshData scaled(const MeshData& unit, glm::vec3 size) {
    MeshData mesh;
    appendTransformed(mesh, unit, glm::scale(glm::mat4(1.0f), size));
    return mesh;
}

}  // namespace

MeshData makeShape(const ShapeParams& params) {
    const int segments = std::max(3, params.segments);
    switch (params.shape) {
        case Shape::Box:
            return scaled(makeBox(), params.size);
        case Shape::RoundedBox:
            if (params.radius <= 0.0f) return scaled(makeBox(), params.size);
            return makeRoundedBox(params.size, params.radius, std::max(1, params.segments / 8));
        case Shape::Cylinder:
            return scaled(makeCylinder(segments), params.size);
        case Shape::Cone:
            return scaled(makeCone(segments), params.size);
        case Shape::Sphere:
            return scaled(makeRoundShape(segments, 0.5f, 0.0f), params.size);
        case Shape::Capsule: {
            // No room for a straight middle: it is a squashed sphere.
            if (params.size.y <= params.size.x)
                return scaled(makeRoundShape(segments, 0.5f, 0.0f), params.size);
            // Built round in x-z at the width, then stretched to the depth.
            const float radius = params.size.x * 0.5f;
            const MeshData round = makeRoundShape(segments, radius, params.size.y * 0.5f - radius);
            return scaled(round, {1.0f, 1.0f, params.size.z / params.size.x});
        }
        case Shape::Plane:
            return scaled(makePlane(), {params.size.x, 1.0f, params.size.z});
    }
    return {};
}

std::optional<Shape> shapeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Shape>, 7> kNames{{
        {"box", Shape::Box},
        {"roundedBox", Shape::RoundedBox},
        {"cylinder", Shape::Cylinder},
        {"cone", Shape::Cone},
        {"sphere", Shape::Sphere},
        {"capsule", Shape::Capsule},
        {"plane", Shape::Plane},
    }};
    for (const auto& [shapeName, shape] : kNames) {
        if (shapeName == name) return shape;
    }
    return std::nullopt;
}

}  // namespace engine::render
