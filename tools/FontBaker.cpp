// Bakes the game's font at build time: font_baker FONT.ttf OUT writes OUT.png (the
// signed-distance atlas) and OUT.json (its metrics), which the game loads at launch.

#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Font.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_baker FONT.ttf OUT (writes OUT.png and OUT.json)\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto font =
        in ? engine::render::Font::fromTrueType(std::move(data), error) : std::nullopt;
    if (!font) {
        std::fprintf(stderr, "font_baker: cannot bake %s: %s\n", argv[1],
                     in ? error.c_str() : "cannot read it");
        return 1;
    }
    const std::string out = argv[2];
    const glm::ivec2 size = font->atlasSize();
    std::ofstream metrics(out + ".json", std::ios::binary);
    metrics << font->metricsJson();
    if (!stbi_write_png((out + ".png").c_str(), size.x, size.y, 1, font->atlas().data(), size.x) ||
        !metrics.flush()) {
        std::fprintf(stderr, "font_baker: cannot write %s.png and %s.json\n", out.c_str(),
                     out.c_str());
        return 1;
    }
    return 0;
}
