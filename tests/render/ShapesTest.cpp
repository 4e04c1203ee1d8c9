/*
 * Builds meshes with makeShape() from a table of ordinary and extreme parameters and checks their
 * form, outward normals and extent against the requested size. Separate tests fix the exact size
 * of the flat-sided meshes, the effect of the segment count, the vertex colour and the lookup of
 * shapes by name. It works on mesh data alone, with no window or renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "MeshChecks.h"
#include "engine/render/Shapes.h"

namespace engine::render {
namespace {

struct ShapeCase {
    const char* name;
    ShapeParams params;
};

const ShapeCase kShapes[] = {
    {"box", {Shape::Box, {1.0f, 2.0f, 3.0f}, 0.0f, 12}},
    {"rounded box", {Shape::RoundedBox, {1.4f, 0.9f, 0.8f}, 0.1f, 16}},
    {"rounded box with a radius too big", {Shape::RoundedBox, {0.4f, 2.0f, 1.0f}, 5.0f, 12}},
    {"rounded box with no radius", {Shape::RoundedBox, {1.0f, 1.0f, 1.0f}, 0.0f, 12}},
    {"cylinder", {Shape::Cylinder, {0.5f, 2.0f, 0.5f}, 0.0f, 12}},
    {"squashed cylinder", {Shape::Cylinder, {2.0f, 0.05f, 1.0f}, 0.0f, 5}},
    {"cone", {Shape::Cone, {1.0f, 1.5f, 1.0f}, 0.0f, 10}},
    {"sphere", {Shape::Sphere, {1.0f, 1.0f, 1.0f}, 0.0f, 12}},
    {"flattened sphere", {Shape::Sphere, {0.3f, 0.05f, 0.2f}, 0.0f, 6}},
    {"capsule", {Shape::Capsule, {0.6f, 1.8f, 0.4f}, 0.0f, 12}},
    {"capsule shorter than wide", {Shape::Capsule, {1.0f, 0.5f, 1.0f}, 0.0f, 8}},
    {"plane", {Shape::Plane, {4.0f, 0.0f, 2.0f}, 0.0f, 12}},
    {"too few segments", {Shape::Cylinder, {1.0f, 1.0f, 1.0f}, 0.0f, 1}},
};

TEST(Shapes, FaceOutwardsWithUnitNormalsAndFillTheirSize) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const MeshData mesh = makeShape(shape.params);
        expectWellFormed(mesh);
        // Starts inside out so that the first vertex sets both corners. A mesh without vertices
        // would keep these values and fail the reach checks below.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const Vertex& vertex : mesh.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
            // Convex and centred on the origin: every normal leans away from the centre.
            if (glm::length(vertex.position) > 1e-4f && shape.params.shape != Shape::Plane) {
                EXPECT_GE(glm::dot(vertex.normal, vertex.position), -1e-4f);
            }
        }
        // A plane has no thickness, so its height is expected to be 0 whatever the parameters say.
        const glm::vec3 size = shape.params.shape == Shape::Plane
                                   ? glm::vec3(shape.params.size.x, 0.0f, shape.params.size.z)
                                   : shape.params.size;
        // Round shapes are polygons inside their circle: across the circle they may fall
        // short of the box by the polygon's inset, never stick out of it.
        const bool round = shape.params.shape != Shape::Box && shape.params.shape != Shape::Plane &&
                           shape.params.shape != Shape::RoundedBox;
        // A polygon of n corners reaches at least cos(pi / n) of its circle's radius in every
        // direction: 0.81 for 5 segments, 0.5 for 3. The squashed cylinder, 2 wide with 5
        // segments, must therefore reach between 0.81 and 1 along x.
        const float inset =
            round ? std::cos(glm::pi<float>() / std::max(3, shape.params.segments)) : 1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float half = size[axis] * 0.5f;
            // Height is not cut by the polygon, so along y even round shapes must reach the full
            // half size.
            const float reach = axis == 1 ? half : half * inset;
            EXPECT_GE(low[axis], -half - 1e-4f) << "axis " << axis;
            EXPECT_LE(high[axis], half + 1e-4f) << "axis " << axis;
            EXPECT_LE(low[axis], -reach + 1e-3f) << "axis " << axis;
            EXPECT_GE(high[axis], reach - 1e-3f) << "axis " << axis;
        }
    }
}

TEST(Shapes, BoxAndPlaneAreTheSmallestMeshesForTheirShape) {
    const MeshData box = makeShape({Shape::Box, glm::vec3(1.0f), 0.0f, 12});
    EXPECT_EQ(box.vertices.size(), 24u);  // four per face, so each face keeps its own normal
    // Six faces of two triangles, three indices each; the 12 segments asked for must add nothing.
    EXPECT_EQ(box.indices.size(), 36u);
    const MeshData plane = makeShape({Shape::Plane, glm::vec3(1.0f), 0.0f, 12});
    EXPECT_EQ(plane.vertices.size(), 4u);
    EXPECT_EQ(plane.indices.size(), 6u);
    for (const Vertex& vertex : plane.vertices) EXPECT_EQ(vertex.normal, glm::vec3(0, 1, 0));
}

TEST(Shapes, MoreSegmentsMakeRoundShapesFiner) {
    for (Shape shape : {Shape::Cylinder, Shape::Cone, Shape::Sphere, Shape::Capsule}) {
        // Compares index counts, which stand for triangles, so the test holds whatever the exact
        // layout of each shape.
        const auto coarse = makeShape({shape, glm::vec3(1.0f), 0.0f, 6}).indices.size();
        const auto fine = makeShape({shape, glm::vec3(1.0f), 0.0f, 24}).indices.size();
        EXPECT_LT(coarse, fine) << static_cast<int>(shape);
    }
}

TEST(Shapes, ArePaintedWhiteAndFullyTintable) {
    const MeshData mesh = makeShape({Shape::Sphere, glm::vec3(1.0f), 0.0f, 8});
    for (const Vertex& vertex : mesh.vertices) EXPECT_EQ(vertex.colour, glm::vec4(1.0f));
}

TEST(Shapes, AreNamedAsInModelFiles) {
    EXPECT_EQ(shapeFromName("roundedBox"), Shape::RoundedBox);
    EXPECT_EQ(shapeFromName("capsule"), Shape::Capsule);
    // Names are case-sensitive, and an unknown or empty one gives no shape rather than a default.
    EXPECT_EQ(shapeFromName("Box"), std::nullopt);
    EXPECT_EQ(shapeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine::render
