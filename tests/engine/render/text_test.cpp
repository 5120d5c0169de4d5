#include <gtest/gtest.h>

#include "engine/render/text/font.h"
#include "engine/render/text/system_font.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/utf8.h"
#include "tests/engine/render/render_fixture.h"

namespace hm::render {
namespace {

// The text of each line, from a layout.
std::vector<std::u32string> lines(const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (const TextLine& line : layout.lines) {
        std::u32string s;
        for (uint32_t i = 0; i < line.glyphCount; ++i) s += layout.glyphs[line.firstGlyph + i].character;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, WrapsLatinAtSpacesAndCjkBetweenCharactersWithPunctuationRules) {
    auto font = makeFixedMetricsFont();  // 16 px: Latin 8 wide, CJK 16 wide
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> expected;
    } cases[] = {
        {"hello world foo", 90, {U"hello world ", U"foo"}},
        {"空湖的冬天很冷", 50, {U"空湖的", U"冬天很", U"冷"}},
        // "。" and "」" may not start a line, "「" may not end one.
        {"走吧。」好", 48, {U"走", U"吧。」", U"好"}},
        {"她說「走」", 48, {U"她說", U"「走」"}},
        // Latin words stay whole inside CJK; a break may fall on either side of them.
        {"打開door後", 60, {U"打開", U"door後"}},
        {"abcdefghij", 40, {U"abcde", U"fghij"}},  // too long for any line: breaks anywhere
        {"一\n\n二", 0, {U"一", U"", U"二"}},
    };
    for (const Case& c : cases) {
        TextLayout layout;
        layoutText(*font, decodeUtf8(c.text), {{16}, c.width}, layout);
        EXPECT_EQ(lines(layout), c.expected) << c.text;
        for (const TextLine& line : layout.lines) {
            if (c.width > 0) {
                EXPECT_LE(line.width, c.width) << c.text;
            }
        }
    }
}

TEST(TextLayout, MeasuresLinesBaselinesAndPreferredSize) {
    auto font = makeFixedMetricsFont();
    TextLayout layout;
    layoutText(*font, decodeUtf8("林安 walks\n小灰"), {{20}, 0, 1.5f}, layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 2 * 20 + 6 * 10);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 40);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, 20);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, 20 + 20 * 1.25f * 1.5f);
    EXPECT_EQ(layout.size, glm::vec2(100, 2 * 20 * 1.25f * 1.5f));
    EXPECT_EQ(preferredSize(*font, decodeUtf8("空湖 lake"), {{16}, 10}), glm::vec2(32 + 5 * 8, 20));
    // Trailing spaces do not widen a line.
    layoutText(*font, decodeUtf8("ab   "), {{16}}, layout);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 16);
}

TEST(TextLayout, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xE7\xA9\xBA\xFF"
                         "b\xE7\xA9"),
              U"a空\uFFFDb\uFFFD");  // a cut-off sequence is one replacement
    EXPECT_EQ(decodeUtf8("\xC0\x80"), U"\uFFFD\uFFFD");  // overlong NUL
}

TEST(SystemFont, FindsTraditionalChineseFaceAndDrawsStyledGlyphs) {
    auto font = loadSystemFont();
    ASSERT_TRUE(font) << "fonts-noto-cjk is a declared dependency";
    EXPECT_NE(font->name().find("CJK"), std::string::npos) << font->name();
    const Glyph& plain = font->glyph(U'湖', {32});
    EXPECT_FALSE(plain.missing);
    EXPECT_NEAR(plain.advance, 32, 1);  // CJK ideographs are one em wide
    EXPECT_GT(plain.size.x, 16);
    EXPECT_LT(plain.offset.y, 0);  // drawn above the baseline
    ASSERT_TRUE(font->atlas());
    EXPECT_GT(font->atlas()->revision, 0u);
    const Glyph& bold = font->glyph(U'湖', {32, true});
    EXPECT_GT(bold.size.x, plain.size.x);
    const Glyph& italic = font->glyph(U'l', {32, false, true});
    EXPECT_GT(italic.size.x, font->glyph(U'l', {32}).size.x);  // slanted, so wider

    test::LogCapture log;
    const Glyph& missing = font->glyph(U'\uE000', {32});
    EXPECT_TRUE(missing.missing);
    EXPECT_GT(missing.size.x, 0);  // drawn as the replacement glyph, not nothing
    EXPECT_TRUE(log.contains("U+E000"));
}

TEST(SystemFont, APreloadedDefaultFontIsTheSystemFontUnlessOneIsSetMeanwhile) {
    setDefaultFont(nullptr);
    preloadDefaultFont();
    EXPECT_NE(defaultFont().name().find("CJK"), std::string::npos) << defaultFont().name();
    EXPECT_FALSE(defaultFont().glyph(U'湖', {32}).missing);

    // A font installed while the search still runs (tests install the fixed one) is the one used.
    setDefaultFont(nullptr);
    preloadDefaultFont();
    setDefaultFont(makeFixedMetricsFont());
    EXPECT_EQ(defaultFont().name(), "fixed");
    preloadDefaultFont();  // a font is there already: nothing to look for
    EXPECT_EQ(defaultFont().name(), "fixed");
    setDefaultFont(nullptr);
}

TEST(SystemFont, GlyphsKeepTheirPlaceWhenTheAtlasGrows) {
    auto font = loadSystemFont();
    ASSERT_TRUE(font);
    const Glyph& first = font->glyph(U'空', {64});
    float heightBefore = static_cast<float>(font->atlas()->height());
    glm::vec2 pixelTop(first.uv.x * font->atlas()->width(), first.uv.y * heightBefore);
    for (char32_t c = 0x4E00; c < 0x4E00 + 120; ++c) font->glyph(c, {64});
    float heightAfter = static_cast<float>(font->atlas()->height());
    ASSERT_GT(heightAfter, heightBefore);
    EXPECT_NEAR(first.uv.y * heightAfter, pixelTop.y, 1e-3f);
    EXPECT_NEAR((first.uv.w - first.uv.y) * heightAfter, first.size.y, 1e-3f);
    // And the pixels are still there: some coverage inside the glyph's box.
    const Image& atlas = font->atlas()->image;
    int covered = 0;
    for (int y = 0; y < int(first.size.y); ++y) {
        for (int x = 0; x < int(first.size.x); ++x)
            covered += atlas.at(int(pixelTop.x) + x, int(pixelTop.y) + y).a > 128;
    }
    EXPECT_GT(covered, 100);
}

TEST(SystemFont, UnknownFontFileIsALoggedNone) {
    test::LogCapture log;
    EXPECT_EQ(loadFontFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace hm::render
