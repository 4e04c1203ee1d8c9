#pragma once
// PNG pictures decoded to RGBA with premultiplied alpha, ready to become textures.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // rows top to bottom, colour multiplied by alpha
};

/// Reads a PNG (or any format stb_image knows); nothing and `error` when it cannot.
std::optional<Image> loadImage(const std::string& path, std::string& error);

/// Multiplies each pixel's colour by its alpha, so that filtering never bleeds the colour of
/// transparent pixels into the edges.
void premultiplyAlpha(Image& image);

}  // namespace engine::render
