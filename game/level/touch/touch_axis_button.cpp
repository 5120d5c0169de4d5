/*
 * Tracks whether the pointer holds a pad button and colours its picture to match. Listeners added
 * in start set held_, which value() reads.
 */
#include "game/level/touch/touch_axis_button.h"

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(TouchAxisButton, "TouchAxisButton")

void TouchAxisButton::reflect(hm::TypeBuilder<TouchAxisButton>& t) {
    t.field("axisValue", &TouchAxisButton::axisValue);
    t.field("useColorFeedback", &TouchAxisButton::useColorFeedback);
    t.field("heldColor", &TouchAxisButton::heldColor);
    t.field("idleColor", &TouchAxisButton::idleColor);
    t.field("pad", &TouchAxisButton::pad);
}

hm::ui::Selectable* TouchAxisButton::target() {
    if (hm::ui::Selectable* set = pad.get()) return set;
    return gameObject().getComponent<hm::ui::Selectable>();
}

void TouchAxisButton::start() {
    hm::ui::Selectable* ui = target();
    if (!ui || listening_) return;
    listening_ = true;
    auto self = hm::Handle<TouchAxisButton>(this);
    ui->onPointerDown.push_back([self](hm::ui::Selectable&) {
        if (TouchAxisButton* b = self.get()) b->held_ = true;
    });
    auto release = [self](hm::ui::Selectable&) {
        if (TouchAxisButton* b = self.get()) b->held_ = false;
    };
    ui->onPointerUp.push_back(release);
    // Sliding off releases the button. Entering has no listener, so sliding back on does not press
    // it again.
    ui->onPointerExit.push_back(release);
}

void TouchAxisButton::onDisable() {
    // A release that comes while the button is disabled could be missed, and value() would go on
    // reporting the axis.
    held_ = false;
}

void TouchAxisButton::update() {
    hm::ui::Selectable* ui = target();
    hm::ui::Graphic* picture = ui ? ui->graphic() : nullptr;
    // Without feedback the idle colour stays, though value() still reports axisValue while held.
    if (picture) picture->color = useColorFeedback && held_ ? heldColor : idleColor;
}

}  // namespace game
