#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace hm::render {

struct FontStyle {
    int size = 16;  // pixels per em
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// A glyph ready to draw: its place in the font's atlas and its box relative to the pen on the baseline
// (y grows downwards, as lines do).
struct Glyph {
    float advance = 0;
    glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen position
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas, v from the top row
    bool missing = false;
};

// Where glyph shapes and metrics come from. Fonts draw the replacement glyph (U+FFFD, else a box) for
// characters they lack, and log each missing one once.
class Font {
  public:
    virtual ~Font() = default;
    // Cached after the first call for a character and style.
    virtual const Glyph& glyph(char32_t c, const FontStyle& style) = 0;
    virtual float lineHeight(int size) const = 0;
    virtual float ascent(int size) const = 0;
    // None for fonts that draw plain boxes.
    virtual const Texture* atlas() const = 0;
    virtual const std::string& name() const = 0;

    // Glyphs asked for ahead (prepareGlyphs), rasterised a few at a time by rasteriseQueued so that no
    // single frame pays for a whole script; a glyph needed before its turn is made at once as ever.
    void queue(char32_t c, const FontStyle& style) { queued_.push_back({c, style}); }
    // Rasterises up to `count` queued glyphs, oldest first; answers how many are still queued.
    size_t rasteriseQueued(size_t count);
    size_t queuedCount() const { return queued_.size() - queuedDone_; }

  private:
    struct Queued {
        char32_t c;
        FontStyle style;
    };
    std::vector<Queued> queued_;
    size_t queuedDone_ = 0;
};

// Metrics that never change with the machine's fonts, for headless tests: wide (CJK, full-width)
// characters advance one em, others half an em; lines are 1.25 em. Private-use characters count as
// missing. Glyphs draw as solid boxes.
std::unique_ptr<Font> makeFixedMetricsFont();

// The game's font: fontconfig's match for "Noto Sans CJK TC" (any font with Traditional-Chinese
// coverage will do). None, with a log line naming the package to install, when nothing fits.
std::unique_ptr<Font> loadSystemFont(const std::string& family = "Noto Sans CJK TC");
std::unique_ptr<Font> loadFontFile(const std::string& path, int faceIndex = 0);

// Shared by every text widget: the system font when there is one, else the fixed-metrics font.
// Tests install the fixed one to stay independent of the machine.
Font& defaultFont();
void setDefaultFont(std::unique_ptr<Font> font);

bool isWideCharacter(char32_t c);

// Queues every character of a UTF-8 text in one style to be rasterised ahead, a few per frame, so that
// the frame that first shows them does not (a story script's characters, when the script starts).
void prepareGlyphs(Font& font, std::string_view utf8, const FontStyle& style);
// The shared font when it has been made already, else none (nothing to rasterise ahead then).
Font* loadedDefaultFont();

}  // namespace hm::render
