/*
 * Turns images and text into textured quads in a draw pass, and works out what the canvas groups
 * above an object allow. Each build() takes a rectangle in pixels, and combines the graphic's own
 * colour with the tint it is given. Text first goes through layout(), which decodes it, takes out
 * the colour tags as runs and lays out the rest, keeping the result until an input changes;
 * drawing then reads that layout and those runs together. The group functions walk from the object
 * up to the root on each call and store nothing.
 */
#include "engine/ui/graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/canvas.h"

namespace hm::ui {

HM_REGISTER(UIImage, "UIImage")
HM_REGISTER(UIRawImage, "UIRawImage")
HM_REGISTER(UIText, "UIText")
HM_REGISTER(CanvasGroup, "CanvasGroup")

namespace {

std::array<glm::vec3, 4> corners(float x0, float y0, float x1, float y1) {
    return {glm::vec3(x0, y0, 0), glm::vec3(x1, y0, 0), glm::vec3(x1, y1, 0), glm::vec3(x0, y1, 0)};
}

// Where a ray from the centre at `angle` (clockwise from up) leaves the unit square [-1, 1]^2.
glm::vec2 squarePoint(float angle) {
    glm::vec2 d(std::sin(angle), std::cos(angle));
    // Dividing by the larger part pushes the point out to a side: an eighth turn, about (0.71,
    // 0.71), becomes the corner (1, 1). Sine and cosine are not both zero, so the divisor isn't
    // either.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void UIImage::reflect(TypeBuilder<UIImage>& t) {
    t.field("sprite", &UIImage::sprite);
    Graphic::reflectGraphic(t);
    t.field("fillMethod", &UIImage::fillMethod);
    t.field("fillAmount", &UIImage::fillAmount);
    t.field("fillOrigin", &UIImage::fillOrigin);
    t.method("SetNativeSize", &UIImage::setNativeSize);
}

void UIImage::setNativeSize() {
    if (!sprite) return;
    if (auto* r = getComponent<UIRect>()) r->setSize({sprite->rect.z, sprite->rect.w});
}

void UIImage::build(render::DrawPass& pass, glm::vec4 rect, float, glm::vec4 tint) {
    const render::Texture* texture = sprite ? sprite->texture.get() : render::whiteTexture().get();
    glm::vec4 uv = sprite ? sprite->uvRect() : glm::vec4(0, 0, 1, 1);
    glm::vec4 c = color * tint;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    // A full image is one quad whatever its fill method, so the code below deals with amounts
    // under 1.
    if (fillMethod == FillMethod::None || amount >= 1.0f) {
        pass.addQuad(corners(x0, y0, x1, y1), uv, c, texture, nullptr, this);
        return;
    }
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
        // Shape and texture are cut by the same fraction, so the sprite is uncovered rather than
        // squeezed: 200 pixels at 0.25 draw 50 pixels showing a quarter of the sprite's width.
        float cut = rect.z * amount;
        float u = (uv.z - uv.x) * amount;
        if (fillOrigin == 1)
            pass.addQuad(corners(x1 - cut, y0, x1, y1), {uv.z - u, uv.y, uv.z, uv.w}, c, texture, nullptr,
                         this);
        else
            pass.addQuad(corners(x0, y0, x0 + cut, y1), {uv.x, uv.y, uv.x + u, uv.w}, c, texture, nullptr,
                         this);
        return;
    }
    // Radial: triangles from the centre, split at every eighth turn so each edge runs along one side.
    glm::vec2 centre(x0 + rect.z * 0.5f, y0 + rect.w * 0.5f), half(rect.z * 0.5f, rect.w * 0.5f);
    // Angles are measured on the square and then stretched to the rectangle, so an eighth turn
    // meets a corner even in a wide image. The v coordinate runs from uv.w at the bottom to uv.y
    // at the top.
    auto at = [&](float angle) {
        glm::vec2 s = squarePoint(angle);
        return std::pair(glm::vec3(centre + s * half, 0),
                         glm::vec2(uv.x + (s.x * 0.5f + 0.5f) * (uv.z - uv.x),
                                   uv.w + (s.y * 0.5f + 0.5f) * (uv.y - uv.w)));
    };
    const float end = amount * 2.0f * glm::pi<float>(), step = glm::pi<float>() / 4.0f;
    glm::vec2 centreUv((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f);
    // An amount of 0.3 ends at 108 degrees and gives three triangles: 0 to 45, 45 to 90 and 90 to
    // 108. The small margin keeps rounding in the summed angle from adding a sliver at the end.
    for (float a = 0; a < end - 1e-6f; a += step) {
        auto [p0, t0] = at(a);
        auto [p1, t1] = at(std::min(a + step, end));
        // A triangle drawn as a quad whose last two corners coincide.
        size_t first = pass.vertices.size();
        pass.addQuad({glm::vec3(centre, 0), p0, p1, p1}, {0, 0, 1, 1}, c, texture, nullptr, this);
        // One uv rectangle cannot describe a triangle, so the coordinates are written over
        // afterwards. This relies on addQuad appending the four vertices at `first` in the order
        // of the corners.
        pass.vertices[first].uv = centreUv;
        pass.vertices[first + 1].uv = t0;
        pass.vertices[first + 2].uv = t1;
        pass.vertices[first + 3].uv = t1;
    }
}

void UIRawImage::reflect(TypeBuilder<UIRawImage>& t) {
    Graphic::reflectGraphic(t);
    t.field("texture", &UIRawImage::texture);
    t.field("uvRect", &UIRawImage::uvRect);
}

void UIRawImage::build(render::DrawPass& pass, glm::vec4 rect, float, glm::vec4 tint) {
    auto q = corners(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w);
    glm::vec4 c = color * tint;
    // The render texture wins when both kinds are set.
    if (renderTexture) {
        // A drawn image's first row is its bottom one.
        glm::vec4 uv{uvRect.x, uvRect.y + uvRect.w, uvRect.x + uvRect.z, uvRect.y};
        pass.addQuad(q, uv, c, nullptr, nullptr, this, renderTexture.get());
        return;
    }
    const render::Texture* t = texture ? texture.get() : render::whiteTexture().get();
    // uvRect counts y from the bottom and the texture's rows from the top, so y is flipped: the
    // bottom quarter (y 0, height 0.25) becomes v 0.75 to 1.
    glm::vec4 uv{uvRect.x, 1.0f - (uvRect.y + uvRect.w), uvRect.x + uvRect.z, 1.0f - uvRect.y};
    pass.addQuad(q, uv, c, t, nullptr, this);
}

void UIText::reflect(TypeBuilder<UIText>& t) {
    t.field("text", &UIText::text);
    t.field("fontSize", &UIText::fontSize);
    Graphic::reflectGraphic(t);
    t.field("bold", &UIText::bold);
    t.field("italic", &UIText::italic);
    t.field("alignment", &UIText::alignment);
    t.field("lineSpacing", &UIText::lineSpacing);
    t.field("wrap", &UIText::wrap);
    t.field("maxVisibleCharacters", &UIText::maxVisibleCharacters);
    t.field("richText", &UIText::richText);
}

render::Font& UIText::drawingFont() const {
    return font ? *font : render::defaultFont();
}

// The reference points at this object's one cached layout, so a call with another scale or width
// overwrites what an earlier caller holds. glyphCount() also reads whatever was laid out last.
const render::TextLayout& UIText::layout(float scale, float widthInPixels) {
    render::Font& font = drawingFont();
    int size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Width 0 means no wrapping. It also keeps a resized rectangle from causing a new layout when
    // wrap is off.
    float width = wrap ? widthInPixels : 0.0f;
    // Compare before building a key, so an unchanged text costs no copy.
    if (key_.text == text && key_.size == size && key_.bold == bold && key_.italic == italic &&
        key_.rich == richText && key_.width == width && key_.spacing == lineSpacing && key_.font == &font) {
        return layout_;
    }
    // Whatever affects the layout must be in both the key and the comparison above, or a change to
    // it would keep showing the old text. The text's colour is left out because it is read at
    // drawing time.
    key_ = {text, size, bold, italic, richText, width, lineSpacing, &font};
    decoded_.clear();
    render::decodeUtf8(text, decoded_);
    // Tags come out before the layout so that they take up no room and the runs count the glyphs
    // that are really laid out.
    parseRichText(decoded_, runs_);
    render::layoutText(font, decoded_, {{size, bold, italic}, width, lineSpacing}, layout_);
    return layout_;
}

namespace {

bool namedColor(std::string_view name, glm::vec4& out) {
    static const std::pair<std::string_view, glm::vec4> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
    };
    for (const auto& [n, c] : kNames) {
        // Assigns the colour first, then returns true; `out` is left alone when no name matches.
        // Names are case-sensitive.
        if (n == name) return out = c, true;
    }
    return false;
}

}  // namespace

// Colour starts are counted in glyphs: the layout makes none for line breaks.
void UIText::parseRichText(std::u32string& chars, std::vector<ColorRun>& runs) const {
    // Cleared before the early return, so that colours of an earlier text do not linger.
    runs.clear();
    if (!richText || chars.find(U'<') == std::u32string::npos) return;
    std::u32string plain;
    plain.reserve(chars.size());
    std::vector<glm::vec4> stack;
    uint32_t glyphs = 0;
    // For "a<color=red>b\nc</color>d" the runs are red from glyph 1 and untagged from glyph 3, and
    // the text left has a line break but no tags. A tag that is unclosed, holds non-ASCII
    // characters or names an unknown colour falls through and is kept as text.
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == U'<') {
            size_t close = chars.find(U'>', i);
            std::string tag;
            bool ascii = close != std::u32string::npos;
            for (size_t k = i + 1; ascii && k < close; ++k) {
                if (chars[k] > 0x7F)
                    ascii = false;
                else
                    tag.push_back(static_cast<char>(chars[k]));
            }
            glm::vec4 color;
            if (ascii && tag.rfind("color=", 0) == 0) {
                std::string value = tag.substr(6);
                if (value.size() > 1 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                if (readHexColor(value, color) || namedColor(value, color)) {
                    stack.push_back(color);
                    runs.push_back({glyphs, color, true});
                    i = close;
                    continue;
                }
            } else if (ascii && tag == "/color" && !stack.empty()) {
                stack.pop_back();
                // Closing a tag returns to the enclosing colour, or to none. The white in an
                // untagged run is not used: glyphColor() takes the text's current colour instead.
                runs.push_back(stack.empty() ? ColorRun{glyphs, glm::vec4(1), false}
                                             : ColorRun{glyphs, stack.back(), true});
                i = close;
                continue;
            }
        }
        plain.push_back(c);
        if (c != U'\n' && c != U'\r') ++glyphs;
    }
    chars = std::move(plain);
}

std::u32string UIText::plainCharacters() const {
    std::u32string chars = render::decodeUtf8(text);
    // Local runs keep measuring from disturbing runs_, which belongs to the cached layout.
    std::vector<ColorRun> runs;
    parseRichText(chars, runs);
    return chars;
}

glm::vec4 UIText::glyphColor(uint32_t glyph) const {
    glm::vec4 c = color;
    // Runs are in glyph order, so the last one starting at or before the glyph decides. Where two
    // start at the same glyph, as with nested tags, the inner one wins.
    for (const ColorRun& run : runs_) {
        if (run.firstGlyph > glyph) break;
        c = run.tagged ? run.color : color;
    }
    return c;
}

glm::vec2 UIText::preferredSize() {
    render::TextLayout unwrapped;
    // Lays out at the plain font size, so the result is in canvas units. Drawing rounds the scaled
    // size (16 at 1.1 becomes 18 pixels), so drawn text may differ slightly from this measure.
    render::layoutText(drawingFont(), plainCharacters(), {{fontSize, bold, italic}, 0, lineSpacing},
                       unwrapped);
    return unwrapped.size;
}

float UIText::preferredHeight() {
    auto* r = getComponent<UIRect>();
    float width = r ? r->rect().z : 0.0f;
    render::TextLayout wrapped;
    render::layoutText(drawingFont(), plainCharacters(),
                       {{fontSize, bold, italic}, wrap ? width : 0.0f, lineSpacing}, wrapped);
    return wrapped.size.y;
}

void UIText::build(render::DrawPass& pass, glm::vec4 rect, float scale, glm::vec4 tint) {
    // Must come before the colours are looked up, since it also refreshes runs_.
    const render::TextLayout& l = layout(scale, rect.z);
    render::Font& font = drawingFont();
    const render::Texture* atlas = font.atlas() ? font.atlas() : render::whiteTexture().get();
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // Row 0, 1 or 2 takes none, half or all of the spare height off the top: text 40 high in a
    // rectangle 100 high at y 0 starts at 100, 70 or 40.
    float top = rect.y + rect.w - (rect.w - l.size.y) * 0.5f * static_cast<float>(row);
    glm::vec4 c = color * tint;
    for (const render::TextLine& line : l.lines) {
        float left = rect.x + (rect.z - line.width) * 0.5f * static_cast<float>(column);
        for (uint32_t i = 0; i < line.glyphCount; ++i) {
            uint32_t index = line.firstGlyph + i;
            // Glyph indices rise from line to line, so nothing after this one is due either.
            if (maxVisibleCharacters >= 0 && index >= static_cast<uint32_t>(maxVisibleCharacters)) return;
            const render::LaidGlyph& g = l.glyphs[index];
            // Glyphs without width, such as spaces, draw nothing and skip the modifier, but still
            // count towards maxVisibleCharacters.
            if (g.glyph->size.x <= 0) continue;
            glm::vec2 offset(0.0f);
            glm::vec4 tinted = runs_.empty() ? c : this->glyphColor(index) * tint;
            if (glyphModifier) {
                // The modifier sees the colour before the tint, which is applied afterwards so
                // that group fading still works on whatever colour it sets.
                tinted = runs_.empty() ? color : this->glyphColor(index);
                glyphModifier(index, offset, tinted);
                tinted *= tint;
                offset *= scale;
            }
            float x = std::round(left + g.pen.x + g.glyph->offset.x + offset.x);
            // The pen counts downwards from the top of the text while the screen's y points up,
            // hence the subtraction. Rounding puts glyphs on whole pixels, so modifier offsets
            // move them in whole-pixel steps too.
            float yTop = std::round(top - (g.pen.y + g.glyph->offset.y) + offset.y);
            pass.addQuad(corners(x, yTop - g.glyph->size.y, x + g.glyph->size.x, yTop), g.glyph->uv, tinted,
                         atlas, nullptr, this);
        }
    }
}

void prepareGlyphs(const GameObject& object, std::string_view utf8, int fontSize, bool bold, bool italic) {
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    float scale = canvas ? canvas->scale() : 1.0f;
    // Must match the size computed in UIText::layout(), or glyphs would be prepared at a size that
    // is not drawn. The default font is used, so a UIText with its own font does not benefit.
    int size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    render::prepareGlyphs(render::defaultFont(), utf8, {size, bold, italic});
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float groupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto* g : o->getComponents<CanvasGroup>()) {
            // Each alpha is clamped before multiplying, so a group above 1 cannot undo another's
            // fade; two groups at 0.5 give 0.25. Disabled groups are ignored.
            if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        }
    }
    return alpha;
}

bool groupInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto* g : o->getComponents<CanvasGroup>()) {
            // One enabled locked group is enough, on the object or anywhere above it; a group
            // further in cannot unlock its part again.
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

bool groupBlocksRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (auto* g : o->getComponents<CanvasGroup>()) {
            // Considers groups alone; a graphic's raycastTarget is a separate condition.
            if (g->enabled() && !g->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace hm::ui
