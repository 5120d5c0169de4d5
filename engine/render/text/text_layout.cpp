#include "engine/render/text/text_layout.h"

#include <algorithm>

namespace hm::render {

namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

bool isClosing(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？：；」』）》〉】〕…—,.!?:;)]}・ー";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool isOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（《〈【〔([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after) || isClosing(after) || isOpening(before)) return false;
    if (isSpace(before)) return true;
    return isWideCharacter(before) || isWideCharacter(after);
}

}  // namespace

void layoutText(Font& font, std::u32string_view text, const LayoutOptions& options, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.size = {0, 0};
    const float lineHeight = font.lineHeight(options.style.size) * options.lineSpacing;
    const float ascent = font.ascent(options.style.size);
    const bool wrap = options.maxWidth > 0;

    uint32_t lineStart = 0;
    uint32_t lastBreak = 0;  // first glyph of the next line if we wrap now; 0 or lineStart: none
    float pen = 0;

    auto finishLine = [&](uint32_t end) {
        TextLine line;
        line.firstGlyph = lineStart;
        line.glyphCount = end - lineStart;
        line.baseline = static_cast<float>(out.lines.size()) * lineHeight + ascent;
        for (uint32_t i = lineStart; i < end; ++i) {
            out.glyphs[i].pen.y = line.baseline;
            if (!isSpace(out.glyphs[i].character))
                line.width = out.glyphs[i].pen.x + out.glyphs[i].glyph->advance;
        }
        out.size.x = std::max(out.size.x, line.width);
        out.lines.push_back(line);
        lineStart = end;
    };
    // Moves glyphs [from, end) to start a new line at x = 0.
    auto wrapAt = [&](uint32_t from) {
        finishLine(from);
        float shift = from < out.glyphs.size() ? out.glyphs[from].pen.x : pen;
        for (size_t i = from; i < out.glyphs.size(); ++i) out.glyphs[i].pen.x -= shift;
        pen -= shift;
    };

    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            finishLine(static_cast<uint32_t>(out.glyphs.size()));
            pen = 0;
            lastBreak = lineStart;
            continue;
        }
        const Glyph& g = font.glyph(c, options.style);
        auto index = static_cast<uint32_t>(out.glyphs.size());
        if (index > lineStart && canBreakBetween(out.glyphs.back().character, c)) lastBreak = index;
        if (wrap && index > lineStart && !isSpace(c) && pen + g.advance > options.maxWidth) {
            wrapAt(lastBreak > lineStart ? lastBreak : index);
            lastBreak = lineStart;
        }
        out.glyphs.push_back({c, {pen, 0}, &g});
        pen += g.advance;
    }
    finishLine(static_cast<uint32_t>(out.glyphs.size()));
    out.size.y = static_cast<float>(out.lines.size()) * lineHeight;
}

glm::vec2 preferredSize(Font& font, std::u32string_view text, const LayoutOptions& options) {
    TextLayout layout;
    LayoutOptions unwrapped = options;
    unwrapped.maxWidth = 0;
    layoutText(font, text, unwrapped, layout);
    return layout.size;
}

}  // namespace hm::render
