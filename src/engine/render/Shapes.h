#pragma once
// Generated low-poly primitives: the building blocks of every model.

#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine::render {

enum class Shape { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Plane };

/// A shape of a given size, centred on the origin and filling the box `size`. Cylinders, cones
/// and capsules stand along y; a cone's tip points up; a plane lies in y = 0 facing up.
struct ShapeParams {
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    float radius = 0.1f;  // corner radius of a rounded box, clamped to half its smallest side
    int segments = 12;    // around the circle for round shapes; a rounded box bends each edge in
                          // segments / 8 steps
};

/// The shape's triangles, white with full tint weight.
MeshData makeShape(const ShapeParams& params);

/// The shape named as in model files ("box", "roundedBox", "cylinder", "cone", "sphere",
/// "capsule", "plane"); nothing for an unknown name.
std::optional<Shape> shapeFromName(std::string_view name);

}  // namespace engine::render
