/*
 * Holds a menu slider's value inside its range, draws it and takes its input. A drag and a left or
 * right key, both read in update, end in setValue, which leaves clamping and painting to
 * setValueWithoutNotify and then calls the listener if the value changed.
 */
#include "game/menus/common/menu_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"

namespace game {

HM_REGISTER(MenuSlider, "MenuSlider")

void MenuSlider::reflect(hm::TypeBuilder<MenuSlider>& t) {
    t.field("minValue", &MenuSlider::minValue);
    t.field("maxValue", &MenuSlider::maxValue);
    t.field("step", &MenuSlider::step);
    t.field("selected", &MenuSlider::selected);
    t.field("fill", &MenuSlider::fill);
    t.field("handle", &MenuSlider::handle);
    t.field("highlight", &MenuSlider::highlight);
}

void MenuSlider::start() {
    paint();
}

void MenuSlider::setValueWithoutNotify(float v) {
    if (!std::isfinite(v)) return;
    // The ends are sorted first, since std::clamp needs the low one before the high one and
    // minValue may be the larger.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    paint();
}

void MenuSlider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

void MenuSlider::paint() {
    float span = maxValue - minValue;
    // In a range of 0 to 4 a value of 1 gives 0.25; an empty range gives 0 instead of a division
    // by zero.
    float t = span != 0 ? std::clamp((value_ - minValue) / span, 0.0f, 1.0f) : 0.0f;
    if (hm::ui::UIImage* bar = fill.get()) bar->fillAmount = t;
    if (hm::GameObject* knob = handle.get()) {
        if (auto* rect = knob->getComponent<hm::ui::UIRect>()) {
            rect->anchorMin.x = rect->anchorMax.x = t;
            rect->anchoredPosition.x = 0;
        }
    }
    if (hm::GameObject* frame = highlight.get()) frame->setActive(selected);
}

void MenuSlider::update() {
    if (hm::GameObject* frame = highlight.get(); frame && frame->activeSelf() != selected) frame->setActive(selected);
    if (MenuPointer::clicked() && MenuPointer::over(gameObject())) {
        UIInput::Consume();
        dragging_ = true;
    }
    if (dragging_) {
        // The drag lasts until the button is released, even with the pointer off the bar, and the
        // keys are not read meanwhile.
        dragging_ = MenuPointer::held();
        if (auto at = MenuPointer::position()) {
            glm::vec4 r = MenuPointer::screenRect(gameObject());
            // For a bar 200 wide that starts at x 100, a pointer at 150 gives a quarter of the
            // range.
            if (r.z > 0) setValue(minValue + std::clamp((at->x - r.x) / r.z, 0.0f, 1.0f) * (maxValue - minValue));
        }
        return;
    }
    if (!selected) return;
    bool left = UIInput::GetLeftKeyDown(), right = !left && UIInput::GetRightKeyDown();
    if (!left && !right) return;
    UIInput::Consume();
    // Whole steps from the low end, so a value never drifts by float error as it is stepped.
    float steps = step > 0 ? std::round((value_ - minValue) / step) : 0;
    // From 0 in steps of 0.1, a value of 0.34 counts as 3 steps, so right gives 0.4 and left 0.2.
    setValue(step > 0 ? minValue + (steps + (right ? 1 : -1)) * step : value_);
}

}  // namespace game
