/*
 * Shows a picture when a player walks into a trigger area, and hides it again when `Over` is
 * called by its reflected name. The two components share no state: the window switches on whatever
 * object `face` holds.
 */
#include "game/monsters/jump_face/monster3_jump_face.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/persistence/data_center.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(Monster3JumpFace, "Monster3JumpFace")
HM_REGISTER(JumpFaceWindow, "JumpFaceWindow")

void Monster3JumpFace::reflect(hm::TypeBuilder<Monster3JumpFace>& t) {
    t.method("Over", &Monster3JumpFace::Over);
}

void Monster3JumpFace::Over() {
    gameObject().setActive(false);
}

void JumpFaceWindow::reflect(hm::TypeBuilder<JumpFaceWindow>& t) {
    t.field("face", &JumpFaceWindow::face).field("onceKey", &JumpFaceWindow::onceKey).field("shown", &JumpFaceWindow::shown);
}

void JumpFaceWindow::onTriggerEnter(hm::Collider& other) {
    const hm::GameObject& who = other.gameObject();
    // Either kind of player character sets it off; other colliders leave the flags untouched.
    if (!who.getComponent<PlayerControl>() && !who.getComponent<Player>()) return;
    // `shown` covers this instance, the table covers later loads. With an empty key the table is
    // neither read nor written.
    if (shown || (!onceKey.empty() && DataCenter::getOrAddFalseFromBoolTable(onceKey))) return;
    // Both flags are set before the picture is looked up, so an entry with no picture also uses up
    // the one showing and the warning is not repeated.
    shown = true;
    if (!onceKey.empty()) DataCenter::setOrAddValueForBoolTable(onceKey, true);
    hm::GameObject* picture = face.get();
    if (!picture) {
        hm::log::warning("[" + gameObject().name() + "]窗外沒有臉");
        return;
    }
    hm::log::info("窗外的臉");
    picture->setActive(true);
}

}  // namespace game
