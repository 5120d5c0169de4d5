/*
 * Checks the door's health every frame and, at exactly 0, marks it down, stops the flashing and
 * plays the fall.
 */
#include "game/interactables/doors/iron_door.h"

#include "game/player/life.h"

namespace game {

HM_REGISTER(IronDoor, "IronDoor")

void IronDoor::reflect(hm::TypeBuilder<IronDoor>& t) {
    t.field("aAnimator", &IronDoor::aAnimator)
        .field("aLife", &IronDoor::aLife)
        .field("aPlayerShaderControl", &IronDoor::aPlayerShaderControl)
        .field("Down", &IronDoor::Down);
}

void IronDoor::update() {
    Life* life = aLife.get();
    // Without a Life the door never falls. While health stays at 0 the steps below repeat each
    // frame.
    if (!life || life->HP.V() != 0) return;
    Down = true;
    if (hm::Behaviour* flashing = aPlayerShaderControl.get(); flashing && flashing->enabled()) flashing->setEnabled(false);
    if (hm::anim::Animator* animator = aAnimator.get()) animator->play("down");
}

}  // namespace game
