#pragma once
// The renderer's GLSL programs. Their bodies are valid both as GLSL 3.30 core and as GLSL ES
// 3.00; only the first lines, chosen at run time by shaderHeader(), differ.

#include <array>
#include <string>

namespace engine::render {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

/// Lit meshes with the shadow map and the warm key light.
extern const ShaderSource kLitShader;
/// A flat floor of square tiles in a checker with grout between them, lit as kLitShader lights,
/// its pattern worked out per pixel: one quad for a whole floor.
extern const ShaderSource kTiledShader;
/// Depth only, from the light, into the shadow map.
extern const ShaderSource kShadowShader;
/// Screen and billboard quads, one program each: rounded rectangles, pictures and
/// distance-field text.
extern const ShaderSource kRectShader;
extern const ShaderSource kPictureShader;
extern const ShaderSource kTextShader;
/// The scaled scene's picture stretched over the window, filtered.
extern const ShaderSource kUpscaleShader;

/// Every program, for the checks that compile them.
std::array<ShaderSource, 7> allShaders();

/// The lines put before a shader body: the #version line and, for GLSL ES, default precisions.
std::string shaderHeader(bool glslEs);

}  // namespace engine::render
