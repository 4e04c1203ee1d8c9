#pragma once
// A TrueType font baked into a signed-distance atlas (crisp at any size, cheap outlines), with
// UTF-8 text measuring and layout. The build bakes it (tools/FontBaker.cpp) into a picture and
// its metrics; the game loads those. Pure CPU: the renderer uploads the atlas.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileService.h"

namespace engine::render {

/// One glyph placed on screen: a rectangle in pixels (y down) and its atlas coordinates.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

class Font {
  public:
    /// Bakes ASCII, Latin-1 (the accents of Portuguese and Spanish), Latin Extended-A and the
    /// common punctuation and currency signs from TrueType data; nothing and `error` when the
    /// data is not a usable font.
    static std::optional<Font> fromTrueType(std::vector<unsigned char> data, std::string& error);
    /// A font baked before: the data files `name`.png (the atlas, one grey channel) and
    /// `name`.json (metricsJson()). Nothing and `error` when either is missing or damaged.
    static std::optional<Font> load(const FileService& files, const std::string& name,
                                    std::string& error);
    /// Everything but the atlas, as the JSON text load() reads.
    std::string metricsJson() const;

    /// Width of the widest line and height of all lines, in pixels, at `pixelHeight`.
    glm::vec2 measure(std::string_view utf8, float pixelHeight) const;
    /// Quads for the text with its first line's top-left corner at `topLeft`; '\n' starts a new
    /// line; a letter the font lacks shows as '?'.
    std::vector<GlyphQuad> layout(std::string_view utf8, glm::vec2 topLeft,
                                  float pixelHeight) const;
    /// Distance between two baselines at `pixelHeight`.
    float lineHeight(float pixelHeight) const { return _lineHeight * pixelHeight; }
    /// Whether the atlas holds the code point.
    bool hasGlyph(char32_t codePoint) const { return _glyphs.count(codePoint) != 0; }

    /// The atlas: one byte per texel, 128 on a glyph's outline, growing inwards.
    const std::vector<std::uint8_t>& atlas() const { return _atlas; }
    glm::ivec2 atlasSize() const { return _atlasSize; }

  private:
    struct Glyph {
        glm::vec2 offset{
            0.0f};  // from the pen on the baseline to the bitmap's top-left, per pixel of height
        glm::vec2 size{0.0f};  // bitmap size per pixel of height
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float advance = 0.0f;  // per pixel of height
        int index = 0;         // the font's glyph index, for kerning
    };
    Font() = default;
    const Glyph& glyphFor(char32_t codePoint) const;
    template <typename Visit>
    void forEachGlyph(std::string_view utf8, float pixelHeight, Visit&& visit) const;

    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, float>
        _kerning;  // pair of glyph indices -> per pixel of height
    std::vector<std::uint8_t> _atlas;
    glm::ivec2 _atlasSize{0};
    float _ascent = 0.0f;      // per pixel of height
    float _lineHeight = 0.0f;  // per pixel of height
};

/// Decodes UTF-8; a malformed byte decodes as U+FFFD and decoding goes on at the next byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine::render
