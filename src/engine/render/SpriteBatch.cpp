/*
 * Stores each quad as four vertices and six indices, and lengthens the last run while the texture
 * stays the same, so runs keep the order in which quads were added.
 */
#include "engine/render/SpriteBatch.h"

namespace engine::render {

void SpriteBatch::clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

void SpriteBatch::addQuad(const std::array<glm::vec3, 4>& corners,
                          const std::array<glm::vec2, 4>& uvs, glm::vec4 colour, glm::vec4 params,
                          std::uint32_t texture, glm::vec4 outline) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (std::size_t i = 0; i < 4; ++i)
        _vertices.push_back({corners[i], uvs[i], colour, params, outline});
    const auto first = static_cast<std::uint32_t>(_indices.size());
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});

    // Only the last run is compared: textures 1, 1, 2, 1 give three runs of 12, 6 and 6 indices.
    if (!_runs.empty() && _runs.back().texture == texture) {
        _runs.back().indexCount += 6;
    } else {
        _runs.push_back({texture, first, 6});
    }
}

}  // namespace engine::render
