/*
 * Decodes pictures into RGBA bytes premultiplied by alpha, so that halfSize(), given such a
 * picture, averages colours already weighted by how opaque they are.
 */
#include "engine/render/Image.h"

#include <stb_image.h>

#include <algorithm>
#include <glm/common.hpp>

namespace engine::render {

std::optional<Image> decodeImage(std::string_view bytes, const std::string& name,
                                 std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is why the copy
    // below takes width * height * 4 bytes.
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("cannot read ") + name + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Image image{{width, height}, std::vector<std::uint8_t>(pixels, pixels + width * height * 4)};
    // The vector holds its own copy by now, so stb_image's buffer can go.
    stbi_image_free(pixels);
    premultiplyAlpha(image);
    return image;
}

Image halfSize(const Image& image) {
    // A side of 1 would halve to 0, so it stays at 1: 4x1 gives 2x1.
    const glm::ivec2 size = glm::max(image.size / 2, glm::ivec2(1));
    Image half{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // The 2x2 block under the pixel, clamped at the edge of a side that was already 1.
            const int x0 = std::min(2 * x, image.size.x - 1),
                      x1 = std::min(2 * x + 1, image.size.x - 1);
            const int y0 = std::min(2 * y, image.size.y - 1),
                      y1 = std::min(2 * y + 1, image.size.y - 1);
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int px, int py) {
                    return image.rgba[(py * image.size.x + px) * 4 + c];
                };
                // The 2 rounds the mean to the nearest: 0, 0, 1 and 1 give (2 + 2) / 4 = 1.
                half.rgba[(y * size.x + x) * 4 + c] = static_cast<std::uint8_t>(
                    (at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
        }
    }
    return half;
}

void premultiplyAlpha(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // The 127 rounds to the nearest: 101 at alpha 128 gives 13055 / 255, so 51.
            image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
        }
    }
}

}  // namespace engine::render
