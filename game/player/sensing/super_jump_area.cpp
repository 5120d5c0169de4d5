/*
 * Turns the helper's current animator state into a throw for the character touching the area: pull
 * or push picks the jump, and the helper is told afterwards.
 */
#include "game/player/sensing/super_jump_area.h"

#include "engine/core/log.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SuperJumpArea, "SuperJumpArea")

void SuperJumpArea::reflect(hm::TypeBuilder<SuperJumpArea>& t) {
    t.field("PlayerControl", &SuperJumpArea::PlayerControl_);
}

void SuperJumpArea::onTriggerStay(hm::Collider& other) {
    PlayerControl* helper = PlayerControl_.get();
    auto* jumper = other.gameObject().getComponentInParent<PlayerControl>();
    // The helper may touch its own area, so jumper == helper is ruled out; otherwise it could
    // throw itself.
    if (!helper || !jumper || jumper == helper || !jumper->CanSupuerJump()) return;
    const ThreePartAnimatorController& rig = helper->aThreePartAniamtorController;
    if (rig.CheckFullState("pull")) {
        jumper->pullSuperJump();
    } else if (rig.CheckFullState("push")) {
        jumper->pushSuperJump();
    } else {
        return;
    }
    helper->OverLetSuperJump();
    hm::log::info("a");
}

}  // namespace game
