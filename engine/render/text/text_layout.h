#pragma once
#include <string_view>
#include <vector>

#include "engine/render/text/font.h"

namespace hm::render {

struct LaidGlyph {
    char32_t character;
    glm::vec2 pen;  // on the baseline, from the box's top-left, y down
    const Glyph* glyph;
};

struct TextLine {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    float width = 0;     // without trailing spaces
    float baseline = 0;  // from the box's top
};

// Lines of glyphs. Reuse one layout for a widget: its buffers keep their capacity, so laying out the
// same text again allocates nothing.
struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};  // widest line, total height
};

struct LayoutOptions {
    FontStyle style;
    float maxWidth = 0;        // 0 or less: no wrapping
    float lineSpacing = 1.0f;  // times the font's line height
};

// Breaks at "\n", after spaces, and between wide (CJK) characters, never before closing punctuation
// ("，。」" ...) nor after opening punctuation ("「（" ...). A word wider than the line breaks anywhere.
void layoutText(Font& font, std::u32string_view text, const LayoutOptions& options, TextLayout& out);

// Width and height of the unwrapped text.
glm::vec2 preferredSize(Font& font, std::u32string_view text, const LayoutOptions& options);

}  // namespace hm::render
