#pragma once
// Quads gathered for one draw: screen UI or camera-facing billboards. Consecutive quads that
// share a texture (or, rounded rectangles, share having none) form one run, drawn with one call.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::render {

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec4 params;   // per kind: a rectangle's half size and corner radius (yzw), where a
                        // text's outline ends in its distance field (y)
    glm::vec4 outline;  // text: the outline's colour (alpha 0: none)
};

struct SpriteRun {
    std::uint32_t texture;  // the renderer's id of the texture
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

/// What a quad samples: a texture, or nothing (a rounded rectangle).
constexpr std::uint32_t kNoTexture = 0;

class SpriteBatch {
  public:
    void clear();
    /// Adds a quad; corners and uvs run top-left, top-right, bottom-right, bottom-left.
    void addQuad(const std::array<glm::vec3, 4>& corners, const std::array<glm::vec2, 4>& uvs,
                 glm::vec4 colour, glm::vec4 params, std::uint32_t texture,
                 glm::vec4 outline = glm::vec4(0.0f));

    const std::vector<SpriteVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    const std::vector<SpriteRun>& runs() const { return _runs; }
    bool empty() const { return _indices.empty(); }

  private:
    std::vector<SpriteVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SpriteRun> _runs;
};

}  // namespace engine::render
