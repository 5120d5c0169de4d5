/*
 * Edits a single line of text from typing, pasting and an input method, and shows the stretch of
 * it that fits. chars_ is the working copy in code points, text is its UTF-8 form, and synced_
 * remembers the last text written here so that an outside assignment can be noticed. One slot
 * shared by all fields holds the field being edited. update turns clicks and keys into changes,
 * lateUpdate draws them, and accept and cancel both finish through endEdit.
 */
#include "engine/ui/text_field.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/utf8.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clipboard.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"

namespace hm::ui {

HM_REGISTER(TextField, "TextField")

namespace {

constexpr char32_t kDot = U'\u2022';
constexpr float kRepeatDelay = 0.45f;
constexpr float kRepeatInterval = 0.05f;
constexpr float kBlinkPeriod = 1.0f;

Handle<TextField>& editingSlot() {
    static Handle<TextField> field;
    return field;
}

// The input frame in which a field last stopped editing.
const input::Input* endedBy = nullptr;
uint64_t endedFrame = 0;

// Control characters never enter a line of text (a pasted address often ends in a newline).
bool typeable(char32_t c) {
    // Shuts out the ASCII controls such as tab and newline, the second control block from 0x80 to
    // 0x9F, and Unicode's line and paragraph separators.
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029;
}

bool controlHeld(const input::Input& input) {
    return input.getKey("left ctrl") || input.getKey("right ctrl");
}

}  // namespace

void TextField::reflect(TypeBuilder<TextField>& t) {
    t.field("text", &TextField::text);
    t.field("characterLimit", &TextField::characterLimit);
    t.field("password", &TextField::password);
    t.field("textComponent", &TextField::textComponent);
    t.field("placeholder", &TextField::placeholder);
    t.field("caret", &TextField::caret);
    t.field("compositionColor", &TextField::compositionColor);
}

TextField* TextField::editingField() {
    TextField* field = editingSlot().get();
    // editing() checks the slot alone, without this enabled test, so that cancel() still works
    // when called from onDisable.
    return field && field->isActiveAndEnabled() ? field : nullptr;
}

bool TextField::keysTaken() {
    if (editingField()) return true;
    const input::Input* input = input::Input::current();
    // Keys stay taken for the rest of the frame in which editing ended, so the key that accepted
    // the text does not also act elsewhere. Frame numbers are compared only for the same input
    // object.
    return input && input == endedBy && input->frame() == endedFrame;
}

bool TextField::editing() const {
    return editingSlot().get() == this;
}

void TextField::awake() {
    setText(text);
}

void TextField::setText(const std::string& value) {
    chars_ = utf8::decode(value);
    std::erase_if(chars_, [](char32_t c) { return !typeable(c); });
    // Runs after the filter, so dropped characters do not use up the limit. It counts code points,
    // not bytes, and 0 means no limit.
    if (characterLimit > 0 && chars_.size() > static_cast<size_t>(characterLimit)) chars_.resize(characterLimit);
    text = synced_ = utf8::encode(chars_);
    caret_ = chars_.size();
    scroll_ = 0;
}

std::string TextField::shownText() const {
    return password ? utf8::encode(std::u32string(chars_.size(), kDot)) : text;
}

void TextField::beginEdit() {
    if (editing() || !isActiveAndEnabled() || !groupInteractable(gameObject())) return;
    // The other field must finish first: its accept empties the shared slot and runs its listeners
    // before this field takes over.
    if (TextField* other = editingField()) other->accept();
    // Picks up an assignment that update has not seen yet, so before_ holds the cleaned text that
    // cancel will restore.
    if (text != synced_) setText(text);
    editingSlot() = Handle<TextField>(this);
    before_ = text;
    caret_ = chars_.size();
    blink_ = 0;
    // A key already held when editing starts does not repeat until it is pressed again.
    repeatKey_ = nullptr;
    input::Input* input = input::Input::current();
    // The key or click that began editing acts on nothing else in the field.
    beganFrame_ = input ? input->frame() : 0;
    if (input && password) input->hideTyping(true);
    if (Window* window = Window::current()) window->setTextComposition(true);
}

void TextField::endEdit() {
    if (!editing()) return;
    // Emptied before draw() below, which then sees editing() as false and hides the caret.
    editingSlot().reset();
    input::Input* input = input::Input::current();
    if (input) {
        input->hideTyping(false);
        endedBy = input;
        endedFrame = input->frame();
    }
    draw();
}

void TextField::accept() {
    if (!editing()) return;
    // Editing ends before the listeners run, so one of them may begin editing again, here or in
    // another field.
    endEdit();
    for (auto& listener : std::vector(onSubmit)) listener(text);
}

void TextField::cancel() {
    if (!editing()) return;
    bool differs = text != before_;
    // Restored before endEdit, whose draw then shows the old text.
    setText(before_);
    endEdit();
    if (differs)
        for (auto& listener : std::vector(onValueChanged)) listener(text);
    for (auto& listener : std::vector(onCancel)) listener(text);
}

void TextField::onDisable() {
    cancel();
}

bool TextField::pointerInside(const input::Input& input) const {
    UISystem* ui = world().system<UISystem>();
    glm::vec4 r = ui ? ui->screenRect(gameObject()) : rectOf(gameObject());
    glm::vec2 p = input.mousePosition();
    // The right and top edges are excluded, so a click on the border between two touching fields
    // belongs to one of them.
    return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

void TextField::update() {
    if (text != synced_) setText(text);
    input::Input* input = input::Input::current();
    if (!input) return;
    if (input->getMouseButtonDown(0)) {
        bool inside = pointerInside(*input);
        if (inside && !editing()) beginEdit();
        if (!inside && editing()) accept();
    }
    // Also skips the frame in which beginEdit ran, even if the click was handled just above.
    if (!editing() || input->frame() == beganFrame_) return;
    // Unscaled time keeps key repeat and blinking independent of the game's time scale.
    edit(*input, world().time().unscaledDeltaTime());
}

int TextField::presses(const input::Input& input, const char* key, float dt) {
    if (input.getKeyDown(key)) {
        repeatKey_ = key;
        repeatTime_ = 0;
        return 1;
    }
    if (!repeatKey_ || std::string_view(repeatKey_) != key || !input.getKey(key)) return 0;
    // Total repeats due after a given hold; the difference between two totals is what this frame
    // owes, so a long frame loses none. Going from 0.44 to 0.56 seconds held moves the total from
    // 0 to 3.
    auto ticks = [](float held) {
        return held < kRepeatDelay ? 0 : static_cast<int>((held - kRepeatDelay) / kRepeatInterval) + 1;
    };
    int before = ticks(repeatTime_);
    repeatTime_ += dt;
    return ticks(repeatTime_) - before;
}

void TextField::edit(input::Input& input, float dt) {
    blink_ += dt;
    if (input.getKeyDown("return") || input.getKeyDown("enter") || input.getKeyDown("controller a")) {
        accept();
        return;
    }
    if (input.getKeyDown("escape") || input.getKeyDown("controller b")) {
        cancel();
        return;
    }
    // The input method owns the keys while it composes.
    if (!input.composition().empty()) return;

    size_t caretBefore = caret_;
    std::u32string charsBefore = chars_;
    if (!input.typedText().empty()) insert(utf8::decode(input.typedText()));
    bool paste = (controlHeld(input) && input.getKeyDown("v")) ||
                 ((input.getKey("left shift") || input.getKey("right shift")) && input.getKeyDown("insert"));
    if (paste) insert(utf8::decode(clipboardText()));
    for (int n = presses(input, "backspace", dt); n > 0 && caret_ > 0; --n) chars_.erase(--caret_, 1);
    for (int n = presses(input, "delete", dt); n > 0 && caret_ < chars_.size(); --n) chars_.erase(caret_, 1);
    for (int n = presses(input, "left", dt); n > 0 && caret_ > 0; --n) --caret_;
    for (int n = presses(input, "right", dt); n > 0 && caret_ < chars_.size(); --n) ++caret_;
    if (input.getKeyDown("home")) caret_ = 0;
    if (input.getKeyDown("end")) caret_ = chars_.size();

    // Restarts the blink so the caret is visible right after a move or an edit.
    if (caret_ != caretBefore || chars_ != charsBefore) blink_ = 0;
    if (chars_ != charsBefore) changed();
}

void TextField::insert(std::u32string_view typed) {
    // The minimum keeps the unsigned subtraction from wrapping when the line is already over the
    // limit. With a limit of 10 and 8 characters present, a paste of 5 adds its first 2.
    size_t room = characterLimit > 0 ? static_cast<size_t>(characterLimit) - std::min(chars_.size(), size_t(characterLimit))
                                     : typed.size();
    for (char32_t c : typed) {
        if (room == 0) break;
        if (!typeable(c)) continue;
        chars_.insert(caret_++, 1, c);
        --room;
    }
}

void TextField::changed() {
    // Set before the listeners run, so a listener that assigns text is seen as an outside change
    // by the next update.
    text = synced_ = utf8::encode(chars_);
    for (auto& listener : std::vector(onValueChanged)) listener(text);
}

void TextField::lateUpdate() {
    draw();
}

void TextField::draw() {
    UIText* shown = textComponent.get();
    bool empty = chars_.empty() && !editing();
    if (UIText* hint = placeholder.get()) hint->gameObject().setActive(empty);
    if (!shown) return;

    std::u32string line = password ? std::u32string(chars_.size(), kDot) : chars_;
    std::u32string composing;
    int composingCursor = 0;
    if (editing()) {
        if (const input::Input* input = input::Input::current()) {
            composing = utf8::decode(input->composition());
            composingCursor = std::clamp(input->compositionCursor(), 0, static_cast<int>(composing.size()));
        }
    }
    // Composed text goes into this local copy alone; chars_ changes once the input method delivers
    // it as typed text.
    line.insert(caret_, composing);
    size_t caretAt = caret_ + static_cast<size_t>(composingCursor);

    // Where each character starts, from one layout of the whole line.
    if (line != measured_) {
        measured_ = line;
        render::layoutText(shown->drawingFont(), line, {{shown->fontSize, shown->bold, shown->italic}, 0, 1}, layout_);
    }
    // Left edge of character i, or the end of the last glyph when i is the line's length. This
    // relies on one glyph per character.
    auto x = [this](size_t i) {
        if (i < layout_.glyphs.size()) return layout_.glyphs[i].pen.x;
        if (layout_.glyphs.empty()) return 0.0f;
        const render::LaidGlyph& last = layout_.glyphs.back();
        return last.pen.x + (last.glyph ? last.glyph->advance : 0.0f);
    };
    glm::vec4 box = rectOf(shown->gameObject());
    float room = std::max(box.z, 1.0f);
    // As much of the end as fits, then scrolled just enough to keep the caret in view.
    scroll_ = std::min(scroll_, line.size());
    while (scroll_ > 0 && x(line.size()) - x(scroll_ - 1) <= room) --scroll_;
    // Suppose characters are 10 wide and the room is 50. With 8 characters and the caret at the
    // end, the loop below scrolls to 3. After two are deleted, the loop above backs up to 1, so
    // the freed space is filled.
    if (scroll_ > caretAt) scroll_ = caretAt;
    while (scroll_ < caretAt && x(caretAt) - x(scroll_) > room) ++scroll_;
    size_t end = scroll_;
    while (end < line.size() && x(end + 1) - x(scroll_) <= room) ++end;

    shown->alignment = TextAnchor::MiddleLeft;
    // Typed text is shown as typed: "<color=red>" is a name, not a tag.
    shown->richText = false;
    shown->wrap = false;
    shown->text = utf8::encode(line.substr(scroll_, end - scroll_));
    // The modifier counts glyphs from the first one shown, so positions in the line lose scroll_:
    // caret 5, scroll 2 and 3 composed characters tint glyphs 3 to 5.
    size_t firstComposing = caret_ > scroll_ ? caret_ - scroll_ : 0;
    size_t composingEnd = caret_ + composing.size() > scroll_ ? caret_ + composing.size() - scroll_ : 0;
    if (composing.empty()) {
        shown->glyphModifier = nullptr;
    } else {
        glm::vec4 tint = compositionColor;
        shown->glyphModifier = [firstComposing, composingEnd, tint](size_t glyph, glm::vec2&, glm::vec4& color) {
            if (glyph >= firstComposing && glyph < composingEnd) color = tint;
        };
    }

    if (GameObject* bar = caret.get()) {
        bool visible = editing() && std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod / 2;
        bar->setActive(visible);
        if (auto* r = bar->getComponent<UIRect>()) {
            // Anchored to the left edge at mid-height, so the x offset below is the distance from
            // the start of the shown text.
            r->anchorMin = r->anchorMax = {0.0f, 0.5f};
            r->pivot = {0.5f, 0.5f};
            r->anchoredPosition = {x(caretAt) - x(scroll_), 0.0f};
        }
    }
    if (editing()) placeImeWindow(*shown);
}

void TextField::placeImeWindow(const UIText& shown) {
    Window* window = Window::current();
    UISystem* ui = world().system<UISystem>();
    if (!window || !ui || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The candidate window opens below the field: window pixels from the top-left.
    glm::vec4 r = ui->screenRect(shown.gameObject());
    glm::ivec2 topLeft = window->pictureTopLeft();
    // Flips y, since r.y is a bottom edge measured upwards: in a picture 720 high, a field at 100
    // that is 40 high starts 580 pixels from the top.
    glm::ivec4 place{topLeft.x + static_cast<int>(r.x), topLeft.y + window->pictureSize().y - static_cast<int>(r.y + r.w),
                     static_cast<int>(r.z), static_cast<int>(r.w)};
    // draw() comes here on each call while editing, so SDL is told only when the place changes.
    if (place == imePlace_) return;
    imePlace_ = place;
    SDL_Rect rect{place.x, place.y, place.z, place.w};
    SDL_SetTextInputRect(&rect);
}

}  // namespace hm::ui
