#pragma once
// Composite models: a list of coloured primitives read from a JSON file under data/models/,
// merged into one mesh so that a whole model is a single draw.
//
// File format:
//   { "parts": [ { "shape": "roundedBox", "size": [1.6, 0.1, 1.0], "position": [0, 0.75, 0],
//                  "rotation": [0, 45, 0], "colour": "#c8874a", "radius": 0.04,
//                  "segments": 12, "tint": false, "mirror": "x" }, ... ] }
// "shape", "size" and "colour" are required. "position" is the part's centre, "rotation" its
// turn in degrees about x, then y, then z. "tint": true lets the draw call's tint colour the
// part (a customer's shirt). "mirror": "x", "z" or "xz" adds the mirror images of the part
// across those planes (a pair of arms, four table legs).
// A flat floor may add "tiles": { "size": 2, "corner": [0, 1], "grout": 0.04,
//   "colours": ["#fff5e0", "#edd4b3"], "groutColour": "#c9b79c" }: its surface is then drawn as
// square tiles of that side (grout included) in a checker of the two colours, the first colour
// on the tile whose corner is "corner" (x, z in the model), with strips of grout "grout" wide.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Shapes.h"

namespace engine::render {

struct ModelPart {
    ShapeParams params;
    glm::vec3 position{0.0f};
    glm::vec3 rotationDegrees{0.0f};
    glm::vec3 colour{1.0f};  // sRGB, 0..1
    bool tinted = false;
    bool mirrorX = false;
    bool mirrorZ = false;
};

struct TilePattern {
    float size = 1.0f;
    glm::vec2 corner{0.0f};
    float grout = 0.0f;
    std::array<glm::vec3, 2> colours{};  // sRGB, 0..1
    glm::vec3 groutColour{0.0f};
};

struct ModelDefinition {
    std::vector<ModelPart> parts;
    std::optional<TilePattern> tiles;
};

/// Parses the text of a model file. On failure returns nothing and sets `error` to what is
/// wrong and in which part.
std::optional<ModelDefinition> parseModel(std::string_view text, std::string& error);

/// The model's parts (with their mirror images) merged into one mesh.
MeshData buildModelMesh(const ModelDefinition& model);

/// Parts smaller than this on every side (eyes, buttons) leave no shadow worth drawing.
inline constexpr float kShadowDetail = 0.16f;

/// The model with half the segments on every round part (never fewer than 6) and rounded boxes
/// made plain: how it is drawn when it is small on the screen.
MeshData buildCoarseModelMesh(const ModelDefinition& model);
/// A coarser stand-in of the model for the shadow map: the parts below kShadowDetail left out,
/// round parts with half their segments (6 at least), rounded boxes made plain. Empty when no
/// part is left.
MeshData buildShadowMesh(const ModelDefinition& model);

/// Parses "#rrggbb" into 0..1 components; nothing when malformed.
std::optional<glm::vec3> parseHexColour(std::string_view text);

}  // namespace engine::render
