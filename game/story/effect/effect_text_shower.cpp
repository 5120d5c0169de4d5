/*
 * Reveals the boxes of a dialogue text one after another. Once EffectWordz is filled, initialize()
 * has to run: it measures the boxes, moves split words onto the next row and works out positions
 * and the reveal interval. After that update() ticks the dialogue clock and calls
 * NewEffectBoxShow() whenever the current interval is over. EffectWordz, widths_, places_ and
 * pool_ share one index, so boxes added or removed later need another initialize(). Clear()
 * empties the text but keeps its widgets in the pool for the next one.
 */
#include "game/story/effect/effect_text_shower.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/command_line.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/story/effect/effect_fonts.h"
#include "game/story/flow/flow.h"
#include "game/story/language/text_show_speed.h"

namespace game {

HM_REGISTER(EffectTextShower, "EffectTextShower")

void EffectTextShower::reflect(hm::TypeBuilder<EffectTextShower>& t) {
    t.field("flowLayoutGroup", &EffectTextShower::flowLayoutGroup)
        .field("lineSpacing", &EffectTextShower::lineSpacing)
        .field("wordBreakHandleType", &EffectTextShower::wordBreakHandleType)
        .field("activeRunSomething", &EffectTextShower::activeRunSomething);
}

namespace {
// "folder\name" names a sprite inside a sheet; anything else is a sprite path of its own.
std::string spriteReference(const std::string& path) {
    // Splits at the last backslash: "ui\smile" becomes "ui.sheet.json#smile".
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return path;
    return path.substr(0, slash) + ".sheet.json#" + path.substr(slash + 1);
}

// The box's own font ("font-"), or the game's.
hm::render::Font& fontOf(const EffectBox& box) {
    if (box.aFont.empty()) return hm::render::defaultFont();
    // The reference returned below outlives this local pointer because effectFont keeps its own
    // share of every font it has loaded. A path that holds no font falls back to the default.
    std::shared_ptr<hm::render::Font> font = effectFont(box.aFont);
    return font ? *font : hm::render::defaultFont();
}

// An image is as tall as its sprite; a text box one line of its size.
float lineHeightOf(const EffectBox& box, float lineSpacing) {
    // rect.w is the sprite's height; lineSpacing stretches text rows only.
    if (!box.aImage.empty())
        return hm::render::loadSprite(hm::Assets::main(), spriteReference(box.aImage))->rect.w;
    return fontOf(box).lineHeight(box.Size) * lineSpacing;
}
}  // namespace

void EffectTextShower::measureBoxes(const std::vector<EffectBox>& boxes, std::vector<float>& widths) {
    widths.resize(boxes.size());
    std::u32string decoded;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const EffectBox& box = boxes[i];
        if (!box.aImage.empty()) {
            auto sprite = hm::render::loadSprite(hm::Assets::main(), spriteReference(box.aImage));
            widths[i] = sprite->rect.z;
            continue;
        }
        // Action boxes and line breaks take no room in their row.
        if (box.Word.empty() || box.isNewLine()) {
            widths[i] = 0;
            continue;
        }
        decoded.clear();
        hm::render::decodeUtf8(box.Word, decoded);
        // Bits 1 and 2 of aFontStyle are bold and italic, so 3 gives both. Size, style and font
        // must match what NewEffectBoxShow sets on the widget, or the boxes overlap or drift
        // apart.
        hm::render::FontStyle style{box.Size, (box.aFontStyle & 1) != 0, (box.aFontStyle & 2) != 0};
        hm::render::Font& font = fontOf(box);
        float width = 0;
        for (char32_t c : decoded) width += font.glyph(c, style).advance;
        widths[i] = width;
    }
}

void EffectTextShower::initialize() {
    hm::GameObject* layout = flowLayoutGroup.get();
    if (layout) {
        float rowWidth = hm::ui::rectOf(*layout).z;
        // The order matters: the break pass needs the widths and edits them together with the
        // boxes, and the layout must see the final boxes so that places_ matches EffectWordz index
        // for index.
        measureBoxes(EffectWordz, widths_);
        if (wordBreakHandleType == WordBreakHandleType::preProcess) {
            game::insertGoodNewLineForWordBreak(EffectWordz, widths_, rowWidth);
        }
        layoutBoxes(EffectWordz, widths_, rowWidth, places_);
        // Each row is as tall as its tallest box; rows stack from the top.
        rowTops_.assign(places_.empty() ? 1 : static_cast<size_t>(places_.back().row) + 2, 0.0f);
        std::vector<float> heights(rowTops_.size(), 0.0f);
        for (size_t i = 0; i < places_.size(); ++i) {
            float& h = heights[static_cast<size_t>(places_[i].row)];
            h = std::max(h, lineHeightOf(EffectWordz[i], lineSpacing));
        }
        // There is one top more than there are rows, the last being the bottom edge of the text:
        // rows 30 and 40 high give tops 0, 30 and 70.
        for (size_t r = 1; r < rowTops_.size(); ++r) rowTops_[r] = rowTops_[r - 1] + heights[r - 1];
    }
    // The language's own pace and the player's text speed setting.
    OriginShowWordTimerCycle =
        hm::platform::CommandLine::current().fastText() ? 0.0f : kBaseInterval / textRevealSpeedScale();
    Index = 0;
}

// Changes boxes and widths but leaves places_ as it was, so initialize() has to follow before the
// boxes are drawn.
void EffectTextShower::insertGoodNewLineForWordBreak() {
    hm::GameObject* layout = flowLayoutGroup.get();
    if (!layout) return;
    measureBoxes(EffectWordz, widths_);
    game::insertGoodNewLineForWordBreak(EffectWordz, widths_, hm::ui::rectOf(*layout).z);
}

void EffectTextShower::update() {
    // Real time, so dialogue goes on while the game clock is stopped; a stopped dialogue clock holds it.
    TimeSystem& dialogueClock = clock();
    dialogueClock.Update(world().time().unscaledDeltaTime());
    ShowWordTimer.update(dialogueClock.Delta);
    if (!ShowWordTimer.completed() || Over()) return;
    // A box with Jump set brings the next one in the same update: boxes with Jump on, on, off all
    // appear here. The pause that follows is the last one's, since each call overwrites
    // ShowWordTimer.need.
    NewEffectBoxShow();
    while (Jumping && !Over()) NewEffectBoxShow();
    ShowWordTimer.refresh();
}

void EffectTextShower::NewEffectBoxShow() {
    if (Over()) return;
    const size_t index = static_cast<size_t>(Index);
    const EffectBox& box = EffectWordz[index];
    // Without a layout object or a place from initialize() nothing is drawn, yet the interval, the
    // script and Index below still advance.
    if (flowLayoutGroup.get() && index < places_.size()) {
        hm::GameObject& widget = widgetAt(index);
        auto* rect = widget.getComponent<hm::ui::UIRect>();
        auto* text = widget.getComponent<hm::ui::UIText>();
        auto* image = widget.getComponent<hm::ui::UIImage>();
        const BoxPlace& place = places_[index];
        // Widgets hang from the layout's top left corner, so a row top of 30 becomes y -30.
        rect->anchoredPosition = {place.x, -rowTops_[static_cast<size_t>(place.row)]};
        bool isImage = !box.aImage.empty();
        text->setEnabled(!isImage);
        image->setEnabled(isImage);
        if (isImage) {
            image->sprite = hm::render::loadSprite(hm::Assets::main(), spriteReference(box.aImage));
            image->setNativeSize();
        } else {
            text->text = box.isNewLine() ? std::string() : box.Word;
            text->color = box.aColor;
            text->fontSize = box.Size;
            text->bold = (box.aFontStyle & 1) != 0;
            text->italic = (box.aFontStyle & 2) != 0;
            text->font = box.aFont.empty() ? nullptr : effectFont(box.aFont);
            // A spacing of 1 here: the widget is one plain line high, and lineSpacing changes only
            // the distance between rows.
            rect->setSize({widths_[index], lineHeightOf(box, 1.0f)});
        }
        widget.setActive(true);
    }
    // The pause after this box, before the next. With a cycle of 0.05, a Wait of 0.5 and a speed
    // scale of 2 it is 0.5 + 0.025 = 0.525 seconds. With fast text the cycle is 0 and only Wait
    // remains.
    ShowWordTimer.need =
        box.Wait + (box.SetSpeedScale > 0 ? OriginShowWordTimerCycle / box.SetSpeedScale : 0);
    if (activeRunSomething && !box.FlowScript.empty()) {
        flow::StartFlow(box.FlowScript, &gameObject());
    }
    Jumping = box.Jump;
    if (activeRunSomething && box.breakToNext && onBreakToNext) {
        // Clearing comes first so that the callback can fill an empty display. The callback is
        // copied because it may replace onBreakToNext while it runs. The early return keeps the
        // Index the next text starts with; the increment below would skip its first box.
        Clear();
        auto next = onBreakToNext;
        next();
        return;
    }
    Index = std::min(Index + 1, static_cast<int>(EffectWordz.size()));
}

// Ignores the timer but sends each remaining box through NewEffectBoxShow(), so their scripts
// still start.
void EffectTextShower::ShowAllText() {
    while (!Over()) {
        int before = Index;
        NewEffectBoxShow();
        // A break clears the boxes and hands over to the next line.
        if (Index <= before) break;
    }
}

void EffectTextShower::Clear() {
    clock().Reset();
    ShowWordTimer.refresh();
    // Keeps the last box's pause from delaying the first box of the next text.
    ShowWordTimer.need = 0;
    Index = 0;
    Jumping = false;
    EffectWordz.clear();
    places_.clear();
    hideWidgets();
}

// Joins all boxes, revealed or not, including the "\n" boxes the word-break pass inserted.
std::string EffectTextShower::debug_showText() const {
    std::string out;
    for (const EffectBox& box : EffectWordz) out += box.Word;
    return out;
}

hm::GameObject& EffectTextShower::widgetAt(size_t index) {
    // Slot i serves box i of every text, so a reused widget still holds old content until
    // NewEffectBoxShow() sets it again.
    if (index < pool_.size() && pool_[index].get()) return *pool_[index].get();
    // A widget destroyed from outside is made again in its place.
    if (index >= pool_.size()) pool_.resize(index + 1);
    {
        hm::GameObject& widget = world().createObject("effect-box", flowLayoutGroup.get());
        auto* rect = widget.addComponent<hm::ui::UIRect>();
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        auto* text = widget.addComponent<hm::ui::UIText>();
        text->wrap = false;
        text->raycastTarget = false;
        auto* image = widget.addComponent<hm::ui::UIImage>();
        image->raycastTarget = false;
        image->setEnabled(false);
        widget.setActive(false);
        pool_[index] = hm::Handle<hm::GameObject>(&widget);
    }
    return *pool_[index].get();
}

void EffectTextShower::hideWidgets() {
    for (auto& widget : pool_) {
        // The handle is null for a widget destroyed from outside.
        if (hm::GameObject* w = widget.get()) w->setActive(false);
    }
}

}  // namespace game
