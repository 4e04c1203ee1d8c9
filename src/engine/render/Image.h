#pragma once
// PNG pictures decoded to RGBA with premultiplied alpha, ready to become textures.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Image {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;  // rows top to bottom, colour multiplied by alpha
};

/// Decodes a PNG (or any format stb_image knows) held in `bytes`; nothing and `error` (naming
/// the picture by `name`) when it cannot.
std::optional<Image> decodeImage(std::string_view bytes, const std::string& name,
                                 std::string& error);

/// The next mipmap level: half the width and height (at least 1), each pixel the mean of the
/// pixels it covers.
Image halfSize(const Image& image);

/// Multiplies each pixel's colour by its alpha, so that filtering never bleeds the colour of
/// transparent pixels into the edges.
void premultiplyAlpha(Image& image);

}  // namespace engine::render
