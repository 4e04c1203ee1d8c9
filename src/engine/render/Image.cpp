#include "engine/render/Image.h"

#include <stb_image.h>

namespace engine::render {

std::optional<Image> decodeImage(std::string_view bytes, const std::string& name, std::string& error) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("cannot read ") + name + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Image image{{width, height}, std::vector<std::uint8_t>(pixels, pixels + width * height * 4)};
    stbi_image_free(pixels);
    premultiplyAlpha(image);
    return image;
}

void premultiplyAlpha(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
        }
    }
}

}  // namespace engine::render
