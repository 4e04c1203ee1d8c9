/*
 * Tests the font from its raw bytes to laid-out text: loading, glyph coverage, measuring, layout,
 * kerning and the decoding of UTF-8. A font baked in the test from the TrueType file serves as the
 * reference, and the atlas made by the build has to give identical results. Measuring and layout
 * are checked mostly by relations between results, such as double size giving double width, so few
 * exact glyph sizes are written down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/files/DataFolder.h"
#include "engine/render/Font.h"

namespace engine::render {
namespace {

// Baking the atlas takes a moment: one font for the whole suite.
const Font& dejaVu() {
    // The lambda runs once, on the first call, and later calls share the result. An unreadable
    // file leaves the data empty, which fromTrueType refuses, so that case ends in the exception
    // as well.
    static const Font font = [] {
        std::ifstream file(RESTAURANT_DATA_DIR "/fonts/DejaVuSans-Bold.ttf", std::ios::binary);
        std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), {}};
        std::string error;
        auto loaded = Font::fromTrueType(std::move(data), error);
        if (!loaded) throw std::runtime_error("the shipped font does not load: " + error);
        return std::move(*loaded);
    }();
    return font;
}

TEST(Font, HoldsEveryLetterOfPortugueseAndSpanishAndTheEuro) {
    for (char32_t letter : decodeUtf8("áàâãçéêíóôõúüÁÀÂÃÇÉÊÍÓÔÕÚÜñÑ¡¿ºª€…–“”")) {
        EXPECT_TRUE(dejaVu().hasGlyph(letter)) << static_cast<unsigned>(letter);
    }
}

TEST(Font, MeasuresWidthsThatGrowWithTextAndScaleWithSize) {
    const Font& font = dejaVu();
    const float a = font.measure("Café", 32).x;
    EXPECT_GT(a, 0.0f);
    EXPECT_GT(font.measure("Café Niño", 32).x, a);
    // Twice the size has to give twice the width, within one percent of the smaller width.
    EXPECT_NEAR(font.measure("Café", 64).x, 2.0f * a, 0.01f * a);
    // Accented letters are as wide as their plain ones here, so a missing glyph would show.
    EXPECT_NEAR(font.measure("Ação", 32).x, font.measure("Acao", 32).x, 0.5f);
}

TEST(Font, MeasuresLinesByTheWidestAndCountsEveryLine) {
    const Font& font = dejaVu();
    const float line = font.lineHeight(32);
    EXPECT_GT(line, 32.0f * 0.9f);
    const glm::vec2 one = font.measure("Café", 32);
    EXPECT_FLOAT_EQ(one.y, line);
    // The middle line is the widest, so the width of the whole text has to equal that line
    // measured alone. Three lines are three line heights tall, and an empty text still takes up
    // one.
    const glm::vec2 three = font.measure("Ação\nCafé, Niño, €\n!", 32);
    EXPECT_FLOAT_EQ(three.y, 3.0f * line);
    EXPECT_FLOAT_EQ(three.x, font.measure("Café, Niño, €", 32).x);
    const glm::vec2 empty = font.measure("", 32);
    EXPECT_EQ(empty.x, 0.0f);
    EXPECT_FLOAT_EQ(empty.y, line);
}

TEST(Font, ShowsUnknownLettersAsAQuestionMark) {
    const Font& font = dejaVu();
    EXPECT_FALSE(font.hasGlyph(U'\U0001F600'));
    // Equal widths show that the unknown letter is measured as the question mark that replaces it,
    // not skipped.
    EXPECT_FLOAT_EQ(font.measure("a\U0001F600b", 32).x, font.measure("a?b", 32).x);
}

TEST(Font, LaysOutOneQuadPerVisibleLetterLeftToRightOnItsLine) {
    const Font& font = dejaVu();
    const auto quads = font.layout("Ab c\nD", {100.0f, 50.0f}, 32);
    // A, b, c and D give the four quads; the line break gives none either. The check is fatal
    // because the lines below index up to quads[3].
    ASSERT_EQ(quads.size(), 4u);  // the space has nothing to draw
    EXPECT_LT(quads[0].min.x, quads[1].min.x);
    EXPECT_LT(quads[1].min.x, quads[2].min.x);
    EXPECT_GE(quads[0].min.x, 100.0f - 5.0f);  // the distance field's margin reaches left a little
    EXPECT_GE(quads[0].min.y, 50.0f - 8.0f);
    EXPECT_NEAR(quads[3].min.y - quads[0].min.y, font.lineHeight(32),
                1.0f);  // D and A: same height
    for (const GlyphQuad& quad : quads) {
        EXPECT_LT(quad.min.x, quad.max.x);
        EXPECT_LT(quad.min.y, quad.max.y);
        EXPECT_GE(quad.uvMin.x, 0.0f);
        EXPECT_LE(quad.uvMax.y, 1.0f);
    }
}

TEST(Font, AppliesKerningBetweenPairs) {
    const Font& font = dejaVu();
    // Without kerning the pair would be exactly as wide as its two letters added up; strictly less
    // means V is pulled in toward A.
    EXPECT_LT(font.measure("AV", 64).x, font.measure("A", 64).x + font.measure("V", 64).x);
}

TEST(Font, RefusesDataThatIsNotAFont) {
    std::string error;
    EXPECT_FALSE(Font::fromTrueType({}, error));
    EXPECT_EQ(error, "not a TrueType font");
    // Cleared so that the second check cannot pass on the message left by the first.
    error.clear();
    EXPECT_FALSE(Font::fromTrueType(std::vector<unsigned char>(1000, 'x'), error));
    EXPECT_EQ(error, "not a TrueType font");
}

// The build bakes the font once; what the game loads must be exactly what it would bake.
TEST(Font, LoadsTheAtlasBakedByTheBuildAsItWouldBakeIt) {
    const DataFolder files(RESTAURANT_DATA_DIR);
    std::string error;
    const auto baked = Font::load(files, "fonts/DejaVuSans-Bold.atlas", error);
    ASSERT_TRUE(baked) << error;
    EXPECT_EQ(baked->atlasSize(), dejaVu().atlasSize());
    EXPECT_TRUE(baked->atlas() == dejaVu().atlas());
    // Mixes accents, kerned pairs such as AV, a line break and symbols, so differences in metrics,
    // kerning or line height would show. The comparisons here and below are exact, with no
    // tolerance.
    const std::string text = "Ação, AV Wy!\n€ 1.250 ¿Qué? ção";
    EXPECT_EQ(baked->measure(text, 37), dejaVu().measure(text, 37));
    const auto quads = baked->layout(text, {3, 4}, 51),
               expected = dejaVu().layout(text, {3, 4}, 51);
    // Fatal on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(quads.size(), expected.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].min, expected[i].min) << i;
        EXPECT_EQ(quads[i].max, expected[i].max) << i;
        EXPECT_EQ(quads[i].uvMin, expected[i].uvMin) << i;
        EXPECT_EQ(quads[i].uvMax, expected[i].uvMax) << i;
    }
}

TEST(Font, SaysWhenTheBakedFontIsMissingOrDamaged) {
    // Three ways to fail: "Absent" has no files, "Cut" has metrics with most fields missing, and
    // "Bad" has fuller metrics beside a picture that cannot be decoded. Cut.png is no picture
    // either, yet the metrics are expected in its message, so they have to be reported first.
    const auto folder = std::filesystem::path(::testing::TempDir()) / "font_damaged";
    std::filesystem::create_directories(folder);
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before the fonts are loaded.
    std::ofstream(folder / "Bad.png") << "not a picture";
    std::ofstream(folder / "Bad.json") << R"({"atlasSize": [4, 4], "ascent": 1, "lineHeight": 1,
                                            "glyphs": [[63, 1, 0.5, 0, 0, 0, 0, 0, 0, 0, 0]], "kerning": []})";
    std::ofstream(folder / "Cut.png") << "x";
    std::ofstream(folder / "Cut.json") << R"({"atlasSize": [4, 4]})";
    const std::pair<const char*, const char*> cases[] = {
        {"Absent", "made when the game is built"},
        {"Cut", "metrics Cut.json are damaged"},
        {"Bad", "atlas Bad.png does not match"},
    };
    for (const auto& [name, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Font::load(DataFolder(folder), name, error)) << name;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

TEST(Utf8, DecodesEachLengthAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // In "\xC3z" and "a\xFFz" the hex escape ends before z, which is not a hex digit. The z has to
    // survive in the result: a bad byte is replaced without swallowing the letter after it.
    const Case cases[] = {
        {"Ação", U"Ação"},
        {"€1", U"€1"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFFz", U"a\uFFFDz"},        // a byte that never starts a letter
        {"\xC3", U"\uFFFD"},            // cut short at the end
        {"\xC3z", U"\uFFFDz"},          // cut short before a plain letter
        {"\xE2\x82", U"\uFFFD\uFFFD"},  // each stray byte is replaced on its own
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace engine::render
