/*
 * Bakes TrueType outlines into a distance-field atlas, saves and reloads its metrics, and places
 * UTF-8 text with them. fromTrueType() and load() are two ways to fill the same tables: glyphs by
 * code point, kerning by pair of glyph indices, and the atlas bytes. Lengths in the tables are
 * divided by the bake height, so text of any size needs just one multiplication by its pixel
 * height. measure() and layout() both run on forEachGlyph(), which keeps their line breaks and
 * kerning in agreement.
 */
#include "engine/render/Font.h"

#include <stb_image.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace engine::render {

namespace {

constexpr float kBakeHeight = 48.0f;  // atlas glyphs are drawn at this pixel height
constexpr int kPadding = 6;           // distance field margin around each glyph, in texels
constexpr unsigned char kOnEdge = 128;
// Distance units per texel, about 21.3: starting from 128 on the outline, the value falls to 0
// just as the 6 texels of padding end. A change of padding therefore changes the slope too.
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr glm::ivec2 kAtlasSize{1024, 1024};

// Both ends are included. The ranges below do not overlap, so no code point is baked twice.
struct Range {
    char32_t first, last;
};
constexpr std::array<Range, 5> kRanges{{
    {0x20, 0x7E},      // ASCII
    {0xA0, 0xFF},      // Latin-1: á à â ã ç é ê í ñ ó ô õ ú ü ¡ ¿ º ª
    {0x100, 0x17F},    // Latin Extended-A
    {0x2010, 0x2027},  // dashes, quotes, bullet, ellipsis
    {0x20AC, 0x20AC},  // euro sign
}};

// Puts the left index in the high 32 bits and the right in the low ones, so (3, 5) and (5, 3) get
// different keys. The keys are also written to the metrics file, so a new packing needs the font
// baked again.
std::uint64_t pairKey(int left, int right) {
    return (static_cast<std::uint64_t>(left) << 32) | static_cast<std::uint32_t>(right);
}

}  // namespace

// The lead byte gives the sequence length and its low bits start the code point; each following
// byte adds six more. For é, the bytes C3 A9 give length 2, then 3 from the lead, and (3 << 6) |
// 0x29 is E9.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        // The length check comes before the loop, so a sequence cut off by the end of the text is
        // rejected without reading beyond it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            result.push_back(U'\uFFFD');
            // Steps over the lead byte alone, so that a good character right after a broken
            // sequence is still decoded.
            ++i;
            continue;
        }
        result.push_back(codePoint);
        i += static_cast<std::size_t>(length);
    }
    return result;
}

std::optional<Font> Font::fromTrueType(std::vector<unsigned char> data, std::string& error) {
    stbtt_fontinfo info;
    // stb_truetype keeps pointing into `data` instead of copying it, so the bytes must live as
    // long as `info` is used; the by-value parameter sees to that.
    if (data.empty() || stbtt_GetNumberOfFonts(data.data()) < 1 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        error = "not a TrueType font";
        return std::nullopt;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    Font font;
    font._atlasSize = kAtlasSize;
    font._atlas.assign(static_cast<std::size_t>(kAtlasSize.x) * kAtlasSize.y, 0);
    // The scale is 48 / (ascent - descent). With an ascent of 1500, a descent of -500 and a line
    // gap of 200, it is 0.024, which gives an ascent of 0.75 and a line height of 1.1 per pixel of
    // text height.
    font._ascent = ascent * scale / kBakeHeight;
    font._lineHeight = (ascent - descent + lineGap) * scale / kBakeHeight;

    struct Baked {
        char32_t codePoint;
        int index, width, height, xOffset, yOffset;
        unsigned char* bitmap;
    };
    std::vector<Baked> baked;
    std::vector<stbrp_rect> rects;
    for (const Range& range : kRanges) {
        for (char32_t codePoint = range.first; codePoint <= range.last; ++codePoint) {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
            // Index 0 is the font's missing-glyph shape. The space is kept even then, so that it
            // has an entry and an advance of its own.
            if (index == 0 && codePoint != U' ') continue;  // the font lacks it
            Baked glyph{codePoint, index, 0, 0, 0, 0, nullptr};
            glyph.bitmap =
                stbtt_GetGlyphSDF(&info, scale, index, kPadding, kOnEdge, kDistanceScale,
                                  &glyph.width, &glyph.height, &glyph.xOffset, &glyph.yOffset);
            // The extra texel on each side length keeps neighbours apart, so linear filtering at a
            // glyph's edge does not pick up the next one. The id is the glyph's position in
            // `baked`, which links the rectangle back to it after packing.
            rects.push_back(
                {static_cast<int>(baked.size()), glyph.width + 1, glyph.height + 1, 0, 0, 0});
            baked.push_back(glyph);
        }
    }
    stbrp_context packer;
    std::vector<stbrp_node> nodes(kAtlasSize.x);
    stbrp_init_target(&packer, kAtlasSize.x, kAtlasSize.y, nodes.data(),
                      static_cast<int>(nodes.size()));
    const bool packed = stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()));

    for (const stbrp_rect& rect : rects) {
        const Baked& glyph = baked[static_cast<std::size_t>(rect.id)];
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph.index, &advance, &leftBearing);
        Glyph& entry = font._glyphs[glyph.codePoint];
        entry.index = glyph.index;
        entry.advance = advance * scale / kBakeHeight;
        // The entry already has its index and advance; its size stays zero, which is how layout()
        // knows there is nothing to draw.
        if (!glyph.bitmap) continue;  // a blank such as the space
        for (int row = 0; row < glyph.height; ++row) {
            std::copy_n(glyph.bitmap + row * glyph.width, glyph.width,
                        font._atlas.begin() + (rect.y + row) * kAtlasSize.x + rect.x);
        }
        entry.offset = glm::vec2(glyph.xOffset, glyph.yOffset) / kBakeHeight;
        entry.size = glm::vec2(glyph.width, glyph.height) / kBakeHeight;
        entry.uvMin = glm::vec2(rect.x, rect.y) / glm::vec2(kAtlasSize);
        entry.uvMax =
            glm::vec2(rect.x + glyph.width, rect.y + glyph.height) / glm::vec2(kAtlasSize);
    }
    for (Baked& glyph : baked) stbtt_FreeSDF(glyph.bitmap, nullptr);
    if (!packed) {
        error = "the glyphs do not fit in the atlas";
        return std::nullopt;
    }
    // Kerning is read once for every pair so that layout needs no font tables later.
    for (const Baked& left : baked) {
        for (const Baked& right : baked) {
            const int kern = stbtt_GetGlyphKernAdvance(&info, left.index, right.index);
            // Only pairs that kern are stored; forEachGlyph() takes a missing pair as no
            // adjustment.
            if (kern != 0)
                font._kerning[pairKey(left.index, right.index)] = kern * scale / kBakeHeight;
        }
    }
    return font;
}

// Glyphs are written as plain arrays of eleven values, without names. load() reads them by
// position, so the order here and the indices there must change together.
std::string Font::metricsJson() const {
    nlohmann::json glyphs = nlohmann::json::array();
    for (const auto& [codePoint, glyph] : _glyphs) {
        glyphs.push_back({static_cast<std::uint32_t>(codePoint), glyph.index, glyph.advance,
                          glyph.offset.x, glyph.offset.y, glyph.size.x, glyph.size.y, glyph.uvMin.x,
                          glyph.uvMin.y, glyph.uvMax.x, glyph.uvMax.y});
    }
    nlohmann::json kerning = nlohmann::json::array();
    for (const auto& [pair, advance] : _kerning) kerning.push_back({pair, advance});
    const nlohmann::json metrics{{"atlasSize", {_atlasSize.x, _atlasSize.y}},
                                 {"ascent", _ascent},
                                 {"lineHeight", _lineHeight},
                                 {"glyphs", std::move(glyphs)},
                                 {"kerning", std::move(kerning)}};
    return metrics.dump();
}

std::optional<Font> Font::load(const FileService& files, const std::string& name,
                               std::string& error) {
    const auto picture = files.read(name + ".png", error);
    // The metrics are read only if the picture was, so one check covers both files and the message
    // of the first failure is not overwritten.
    const auto metricsText = picture ? files.read(name + ".json", error) : std::nullopt;
    if (!metricsText) {
        error = "the baked font is missing (it is made when the game is built): " + error;
        return std::nullopt;
    }
    Font font;
    // at() and get() throw on a missing key, a short array or a wrong type, so damaged metrics end
    // in the handler below instead of a half-filled font.
    try {
        const auto metrics = nlohmann::json::parse(*metricsText);
        font._atlasSize = {metrics.at("atlasSize").at(0).get<int>(),
                           metrics.at("atlasSize").at(1).get<int>()};
        font._ascent = metrics.at("ascent").get<float>();
        font._lineHeight = metrics.at("lineHeight").get<float>();
        for (const auto& entry : metrics.at("glyphs")) {
            Glyph& glyph = font._glyphs[entry.at(0).get<char32_t>()];
            glyph.index = entry.at(1).get<int>();
            glyph.advance = entry.at(2).get<float>();
            glyph.offset = {entry.at(3).get<float>(), entry.at(4).get<float>()};
            glyph.size = {entry.at(5).get<float>(), entry.at(6).get<float>()};
            glyph.uvMin = {entry.at(7).get<float>(), entry.at(8).get<float>()};
            glyph.uvMax = {entry.at(9).get<float>(), entry.at(10).get<float>()};
        }
        for (const auto& entry : metrics.at("kerning"))
            font._kerning[entry.at(0).get<std::uint64_t>()] = entry.at(1).get<float>();
    } catch (const nlohmann::json::exception& e) {
        error = "the font metrics " + name + ".json are damaged: " + e.what();
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The final 1 asks for one grey byte per texel whatever the file holds; `channels` merely
    // reports the file's own count.
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(picture->data()),
                              static_cast<int>(picture->size()), &width, &height, &channels, 1);
    // The size must match because the texture coordinates were computed for that atlas, and '?'
    // must exist because glyphFor() falls back on it.
    if (!pixels || glm::ivec2(width, height) != font._atlasSize || !font._glyphs.count(U'?')) {
        error = "the font atlas " + name + ".png does not match its metrics";
        stbi_image_free(pixels);
        return std::nullopt;
    }
    font._atlas.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    stbi_image_free(pixels);
    return font;
}

const Font::Glyph& Font::glyphFor(char32_t codePoint) const {
    auto found = _glyphs.find(codePoint);
    return found != _glyphs.end() ? found->second : _glyphs.at(U'?');
}

// Walks the text with a pen: calls visit(glyph, penPosition) for every letter and
// visit(nullptr, pen) at the end of each line, positions in pixels with y down.
template <typename Visit>
void Font::forEachGlyph(std::string_view utf8, float pixelHeight, Visit&& visit) const {
    // The pen runs along the baseline, so the first line starts one ascent below the top: 15
    // pixels for an ascent of 0.75 at height 20.
    glm::vec2 pen{0.0f, _ascent * pixelHeight};
    int previous = -1;
    for (char32_t codePoint : decodeUtf8(utf8)) {
        if (codePoint == U'\n') {
            visit(nullptr, pen);
            pen = {0.0f, pen.y + lineHeight(pixelHeight)};
            previous = -1;
            continue;
        }
        const Glyph& glyph = glyphFor(codePoint);
        // -1 marks the start of a line, where nothing is kerned. Glyph index 0 is a valid
        // predecessor, hence >= and not >.
        if (previous >= 0) {
            auto kern = _kerning.find(pairKey(previous, glyph.index));
            if (kern != _kerning.end()) pen.x += kern->second * pixelHeight;
        }
        visit(&glyph, pen);
        pen.x += glyph.advance * pixelHeight;
        previous = glyph.index;
    }
    // The last line has no '\n' to report it, so it is closed here. Empty text thus counts as one
    // line, and "a\n" as two.
    visit(nullptr, pen);
}

// Uses only the end-of-line visits, where pen.x is the finished line's width. Two lines ending at
// 20 and 10, with a line height of 22, measure 20 by 44.
glm::vec2 Font::measure(std::string_view utf8, float pixelHeight) const {
    glm::vec2 size{0.0f};
    int lines = 0;
    forEachGlyph(utf8, pixelHeight, [&](const Glyph* glyph, glm::vec2 pen) {
        if (glyph) return;
        size.x = std::max(size.x, pen.x);
        ++lines;
    });
    size.y = static_cast<float>(lines) * lineHeight(pixelHeight);
    return size;
}

std::vector<GlyphQuad> Font::layout(std::string_view utf8, glm::vec2 topLeft,
                                    float pixelHeight) const {
    std::vector<GlyphQuad> quads;
    forEachGlyph(utf8, pixelHeight, [&](const Glyph* glyph, glm::vec2 pen) {
        if (!glyph || glyph->size.x == 0.0f) return;
        // The offset leads from the baseline to the bitmap's top, so its y is usually negative:
        // with topLeft.y 50, pen.y 15 and -0.5 at height 20, the quad starts at 55. It includes
        // the padding, so quads of neighbouring letters may overlap.
        const glm::vec2 min = topLeft + pen + glyph->offset * pixelHeight;
        quads.push_back({min, min + glyph->size * pixelHeight, glyph->uvMin, glyph->uvMax});
    });
    return quads;
}

}  // namespace engine::render
