/*
 * Copies the scene's mapping into the character on start, then updates its own copy each frame,
 * unless an enabled simple player is active.
 */
#include "game/player/controller_setter.h"

#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(ControllerSetter, "ControllerSetter")

void ControllerSetter::reflect(hm::TypeBuilder<ControllerSetter>& t) {
    t.field("aPlayerControl", &ControllerSetter::aPlayerControl)
        .field("aPlayerControlInput", &ControllerSetter::aPlayerControlInput);
    t.method("ControllerSetterStart", &ControllerSetter::ControllerSetterStart);
}

void ControllerSetter::ControllerSetterStart() {
    // The whole struct is assigned, so the mapping's `player` also replaces the row the character
    // chose from its PlayerIndex in awake.
    if (PlayerControl* pc = aPlayerControl.get()) pc->aPlayerControlInput = aPlayerControlInput;
}

void ControllerSetter::update() {
    Player* simple = Player::active();
    if (simple && simple->isActiveAndEnabled()) return;
    PlayerControl* pc = aPlayerControl.get();
    aPlayerControlInput.Update(pc ? pc->PlayerIndex : 0);
}

}  // namespace game
