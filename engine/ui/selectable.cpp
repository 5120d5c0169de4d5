/*
 * Tracks pointer state for buttons and sliders, derives their tint, and turns clicks, moves and
 * drags into callbacks. The hover and press flags change in the pointer calls and are cleared on
 * disable; stateColor combines them on demand with the interactable check and the selection held
 * by UISystem. Slider moves, drags and setters all end in setValueWithoutNotify, which clamps,
 * stores and redraws, while setValue wraps it to tell listeners about a change.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/messages.h"
#include "engine/core/world.h"
#include "engine/render/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace hm::ui {

HM_REGISTER(Button, "Button")
HM_REGISTER(Slider, "Slider")

template <class T>
void Selectable::reflectSelectable(TypeBuilder<T>& t) {
    t.field("interactable", static_cast<bool T::*>(&Selectable::interactable));
    t.field("normalColor", static_cast<glm::vec4 T::*>(&Selectable::normalColor));
    t.field("highlightedColor", static_cast<glm::vec4 T::*>(&Selectable::highlightedColor));
    t.field("pressedColor", static_cast<glm::vec4 T::*>(&Selectable::pressedColor));
    t.field("selectedColor", static_cast<glm::vec4 T::*>(&Selectable::selectedColor));
    t.field("disabledColor", static_cast<glm::vec4 T::*>(&Selectable::disabledColor));
    t.field("targetGraphic", static_cast<Handle<Graphic> T::*>(&Selectable::targetGraphic));
    t.field("navigation", static_cast<NavigationMode T::*>(&Selectable::navigation));
    t.field("selectOnUp", static_cast<Handle<Selectable> T::*>(&Selectable::selectOnUp));
    t.field("selectOnDown", static_cast<Handle<Selectable> T::*>(&Selectable::selectOnDown));
    t.field("selectOnLeft", static_cast<Handle<Selectable> T::*>(&Selectable::selectOnLeft));
    t.field("selectOnRight", static_cast<Handle<Selectable> T::*>(&Selectable::selectOnRight));
}

bool Selectable::isInteractable() const {
    return interactable && groupInteractable(gameObject());
}

bool Selectable::selected() const {
    UISystem* system = world().system<UISystem>();
    return system && system->selected() == this;
}

glm::vec4 Selectable::stateColor() const {
    // The order is the priority: a control locked while held down shows disabledColor at once,
    // though pressed_ is still true.
    if (!isInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    if (selected()) return selectedColor;
    return normalColor;
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::pointerEnter() {
    hovered_ = true;
    for (auto& f : onPointerEnter) f(*this);
}
void Selectable::pointerExit() {
    hovered_ = false;
    // Leaving also ends the press, so coming back with the button still held shows the highlight
    // until another pointerDown.
    pressed_ = false;
    for (auto& f : onPointerExit) f(*this);
}
void Selectable::pointerDown() {
    pressed_ = true;
    for (auto& f : onPointerDown) f(*this);
}
void Selectable::pointerUp() {
    pressed_ = false;
    for (auto& f : onPointerUp) f(*this);
}

void Selectable::onEnable() {
    render::Registry<Selectable>::add(this);
}
void Selectable::onDisable() {
    // Clears the flags without calling onPointerExit, so the control does not come back hovered or
    // pressed when enabled again.
    hovered_ = pressed_ = false;
    render::Registry<Selectable>::remove(this);
}

std::vector<Selectable*> selectablesOf(const World& world) {
    render::Registry<Selectable>::prune();
    std::vector<Selectable*> out;
    for (auto& h : render::Registry<Selectable>::all()) {
        // The registry is shared between worlds, so entries of other worlds are skipped here.
        if (&h->world() == &world && h->isActiveAndEnabled()) out.push_back(h.get());
    }
    return out;
}

void Button::reflect(TypeBuilder<Button>& t) {
    reflectSelectable(t);
    t.field("onClickTarget", &Button::onClickTarget);
    t.field("onClickMethod", &Button::onClickMethod);
    t.method("Click", &Button::click);
}

void Button::click() {
    if (!isInteractable()) return;
    // Copy: a listener may add or remove listeners.
    auto listeners = onClick;
    for (auto& f : listeners) f();
    // The target is looked up after the listeners have run, so a change they make to it or to the
    // method name takes effect in this click.
    if (GameObject* target = onClickTarget.get(); target && !onClickMethod.empty()) {
        sendMessage(*target, onClickMethod, {}, true);
    }
}

void Slider::reflect(TypeBuilder<Slider>& t) {
    reflectSelectable(t);
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    // Binds the starting value, which start() passes through clamping and rounding.
    // setValueWithoutNotify writes the result back, so this field follows the current value.
    t.field("value", &Slider::initialValue_);
    t.field("direction", &Slider::direction);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.method("SetValue", &Slider::setValue);
}

void Slider::start() {
    setValueWithoutNotify(initialValue_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: minValue 10, maxValue 0 and value
    // 7 give 0.3.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    // std::clamp needs its bounds in order, so a reversed range is sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // A NaN would pass through std::clamp unchanged, so non-finite input becomes the lower bound.
    v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    initialValue_ = v;
    updateVisuals();
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compares the stored results, not the request: with whole numbers and a value of 3, setting
    // 3.2 rounds back to 3 and calls nobody.
    if (value_ != before) {
        auto listeners = onValueChanged;
        for (auto& f : listeners) f(value_);
    }
}

void Slider::setNormalizedValue(float t) {
    // With a range of -10 to 10, t = 0.25 gives -5.
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::stepSize() const {
    return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
}

bool Slider::move(MoveDirection d) {
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int sign = 0;
    if (horizontal && d == MoveDirection::Right) sign = 1;
    if (horizontal && d == MoveDirection::Left) sign = -1;
    if (!horizontal && d == MoveDirection::Up) sign = 1;
    if (!horizontal && d == MoveDirection::Down) sign = -1;
    // Moves across the slider leave it for the next selectable.
    if (sign == 0 || !isInteractable()) return false;
    // On a right-to-left slider the Right key has sign 1 but lowers the value, so the handle still
    // travels the way the key points.
    setValue(value_ + (reversed ? -sign : sign) * stepSize());
    // Also true when the value is already at its limit, so the focus does not jump away at the end
    // of the slider.
    return true;
}

void Slider::dragTo(glm::vec2 p) {
    glm::vec4 r = rectOf(gameObject());
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // A rectangle at x 100, 200 wide, with the pointer at 150 gives t = 0.25, or 0.75 once
    // reversed. A zero extent gives 0 before the reversal instead of a division by zero.
    float t = horizontal ? (r.z > 0 ? (p.x - r.x) / r.z : 0) : (r.w > 0 ? (p.y - r.y) / r.w : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    if (GameObject* fill = fillRect.get()) {
        if (auto* r = fill->getComponent<UIRect>()) {
            // Only the slider's own axis is written. At t = 0.25 the fill spans 0 to 0.25, or 0.75
            // to 1 when reversed.
            r->anchorMin[axis] = reversed ? 1 - t : 0;
            r->anchorMax[axis] = reversed ? 1 : t;
        }
    }
    if (GameObject* handle = handleRect.get()) {
        if (auto* r = handle->getComponent<UIRect>()) {
            // Both anchors share one value, so the handle moves along the axis without stretching.
            r->anchorMin[axis] = r->anchorMax[axis] = reversed ? 1 - t : t;
        }
    }
}

}  // namespace hm::ui
