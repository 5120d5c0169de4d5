/*
 * Checks that glyphs can be queued ahead of use and made in small batches over later frames. The
 * tests install a font that records each distinct glyph request, ask for a text's characters in
 * advance, then compare the record after each frame or explicit drain of the queue. One goes
 * through a canvas, so its scale decides the pixel size; the other drives the font directly.
 */
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/ui/graphics.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hm::ui {
namespace {

// Fixed metrics that remember which glyphs were made, in the order they were first asked for.
class RecordingFont final : public render::Font {
  public:
    const render::Glyph& glyph(char32_t c, const render::FontStyle& style) override {
        // The key is character, size, bold and italic together, so one character at two sizes
        // counts as two glyphs. A repeat request leaves both records unchanged.
        if (made.insert({c, style.size, style.bold, style.italic}).second) order.push_back(c);
        return inner_->glyph(c, style);
    }
    float lineHeight(int size) const override { return inner_->lineHeight(size); }
    float ascent(int size) const override { return inner_->ascent(size); }
    const render::Texture* atlas() const override { return nullptr; }
    const std::string& name() const override { return inner_->name(); }

    std::set<std::tuple<char32_t, int, bool, bool>> made;
    std::vector<char32_t> order;

  private:
    std::unique_ptr<render::Font> inner_ = render::makeFixedMetricsFont();
};

class GlyphsAhead : public test::UIWorld {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<RecordingFont>();
        // Keep the raw pointer before the move: the default font slot takes ownership, and the
        // tests only borrow it.
        font = owned.get();
        render::setDefaultFont(std::move(owned));
    }
    RecordingFont* font = nullptr;
};

// Sixty different characters, some twice, with line breaks, which are never drawn.
std::string sixtyCharacters() {
    std::u32string text;
    for (char32_t c = 0x6E00; c < 0x6E00 + 60; ++c) {
        text += c;
        if (c % 7 == 0) text += U"\n";
        if (c % 5 == 0) text += c;
    }
    return utf8::encode(text);
}

TEST_F(GlyphsAhead, AScriptsCharactersAreMadeAFewPerFrameBeforeTheyAreShown) {
    // Half-size reference resolution: the canvas draws at scale 2, so 20-unit text is rasterised at 40 px.
    canvas->referenceResolution = {640, 360};
    auto& box = widget(std::string("box"), {0, 0}, {600, 300});
    const std::string text = sixtyCharacters();
    prepareGlyphs(box.gameObject(), text, 20);
    EXPECT_TRUE(font->made.empty()) << "asking ahead must not make them in the asking frame";

    std::vector<size_t> madeAfterFrame;
    for (int i = 0; i < 4; ++i) {
        frame();
        madeAfterFrame.push_back(font->made.size());
    }
    // 24 glyphs a frame: 24, 48, then the last 12 make 60. The fourth frame shows that nothing is
    // made twice.
    EXPECT_EQ(madeAfterFrame, (std::vector<size_t>{24, 48, 60, 60}));
    EXPECT_EQ(font->order.front(), U'\x6E00') << "oldest first";
    for (const auto& [c, size, bold, italic] : font->made) EXPECT_EQ(size, 40) << uint32_t(c);

    // The frame that shows the text makes nothing new.
    auto* shown = box.gameObject().addComponent<UIText>();
    // This must match the size given to prepareGlyphs, or the glyphs would be recorded under
    // another size and count as new.
    shown->fontSize = 20;
    shown->text = text;
    frame();
    EXPECT_EQ(font->made.size(), 60u);
}

TEST_F(GlyphsAhead, AGlyphNeededBeforeItsTurnIsMadeAtOnceAndOnlyOnce) {
    const std::string text = sixtyCharacters();
    render::prepareGlyphs(*font, text, {16});
    EXPECT_EQ(font->queuedCount(), 60u);
    EXPECT_EQ(font->glyph(U'\x6E00' + 59, {16}).advance, 16.0f);
    EXPECT_EQ(font->made.size(), 1u);
    // The result is what is still queued, not what was made: this call makes the other 59 and
    // skips the one already made.
    EXPECT_EQ(font->rasteriseQueued(100), 0u);
    EXPECT_EQ(font->made.size(), 60u);
    EXPECT_EQ(font->rasteriseQueued(100), 0u) << "an empty queue stays empty";
}

}  // namespace
}  // namespace hm::ui
