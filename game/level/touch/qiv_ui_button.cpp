/*
 * Keeps a pressed state for an interface button and paints it. start hooks the pointer events,
 * which lead to press and disPressed, and the fixed step turns the state into a colour.
 */
#include "game/level/touch/qiv_ui_button.h"

#include "engine/core/game_object.h"
#include "engine/core/messages.h"

namespace game {

HM_REGISTER(QivUIButton, "QivUIButton")

void QivUIButton::reflect(hm::TypeBuilder<QivUIButton>& t) {
    t.field("exitNoShine", &QivUIButton::exitNoShine);
    t.field("button", &QivUIButton::button);
    t.method("press", &QivUIButton::press);
    t.method("disPressed", &QivUIButton::disPressed);
}

hm::ui::Button* QivUIButton::target() {
    if (hm::ui::Button* set = button.get()) return set;
    return gameObject().getComponent<hm::ui::Button>();
}

void QivUIButton::press() {
    hm::GameObject* parent = gameObject().parent();
    // The message also reaches this button through its parent, so pressed has to be set afterwards
    // or it would be cleared again.
    hm::broadcastMessage(parent ? *parent : gameObject(), "disPressed");
    pressed = true;
}

void QivUIButton::disPressed() {
    pressed = false;
}

void QivUIButton::start() {
    hm::ui::Button* ui = target();
    // listening_ keeps a second start from adding the listeners twice.
    if (!ui || listening_) return;
    listening_ = true;
    // The button may outlive this behaviour: the listeners reach it through a handle.
    auto self = hm::Handle<QivUIButton>(this);
    auto down = [self](hm::ui::Selectable&) {
        if (QivUIButton* b = self.get()) b->press();
    };
    auto up = [self](hm::ui::Selectable&) {
        // With exitNoShine the button stays pressed after the pointer leaves, until a sibling is
        // pressed or it is enabled again.
        if (QivUIButton* b = self.get(); b && !b->exitNoShine) b->disPressed();
    };
    ui->onPointerDown.push_back(down);
    // Entering counts as pressing, so sliding from one button to the next moves the choice.
    ui->onPointerEnter.push_back(down);
    ui->onPointerUp.push_back(up);
    ui->onPointerExit.push_back(up);
}

void QivUIButton::onEnable() {
    pressed = false;
    paint();
}

void QivUIButton::fixedUpdate() {
    paint();
}

void QivUIButton::paint() {
    hm::ui::Button* ui = target();
    hm::ui::Graphic* picture = ui ? ui->graphic() : nullptr;
    if (picture) picture->color = pressed ? ui->pressedColor : ui->disabledColor;
}

}  // namespace game
