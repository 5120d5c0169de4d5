/*
 * Passes named calls on to the component that does the work. A message or animation event reaches
 * a method by the name registered in reflect, and the method finds its PlayerControl or Life and
 * calls it, or does nothing if there is none. One path comes back here: PersonalCharacteristics
 * runs the aiming step, which sends "Shot" when a round is fired, and Shot then resolves the hit
 * in the same PlayerControl.
 */
#include "game/player/combat/player_control_carter.h"

#include "game/player/combat/attack.h"
#include "game/player/life.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(PlayerControl_Carter, "PlayerControl_Carter")
HM_REGISTER(PlayerAnimationEvents, "PlayerAnimationEvents")
HM_REGISTER(StrikeToLife, "StrikeToLife")

void PlayerControl_Carter::reflect(hm::TypeBuilder<PlayerControl_Carter>& t) {
    t.field("aPlayerControl", &PlayerControl_Carter::aPlayerControl);
    t.method("PersonalCharacteristics", &PlayerControl_Carter::PersonalCharacteristics)
        .method("Shot", &PlayerControl_Carter::Shot)
        .method("UnarmedAttack", &PlayerControl_Carter::UnarmedAttack);
}

void PlayerControl_Carter::start() {
    if (!aPlayerControl)
        aPlayerControl = hm::Handle<PlayerControl>(gameObject().getComponent<PlayerControl>());
    // Runs after the handle is settled, so a controller set through the field gets the shot attack
    // just as one found on this object does. The attack names this object as its attacker.
    if (PlayerControl* pc = aPlayerControl.get()) {
        pc->shotAttck =
            Attack{hm::Handle<hm::GameObject>(&gameObject()), 1, Attack::Property::none, Attack::Type::shot};
    }
}

void PlayerControl_Carter::PersonalCharacteristics() {
    PlayerControl* pc = aPlayerControl.get();
    if (!pc) return;
    // Loading comes first and sees AimMode as it stood before this step's input; aiming switched
    // on by the second call stops loading from the next step.
    pc->LoadShotFunction();
    pc->ShotAndLightFunction();
}

void PlayerControl_Carter::Shot() {
    if (PlayerControl* pc = aPlayerControl.get()) pc->Shot_OneShotOneLoad_BoxType();
}

void PlayerControl_Carter::UnarmedAttack() {
    if (PlayerControl* pc = aPlayerControl.get()) pc->AttackAccordingArea();
}

void PlayerAnimationEvents::reflect(hm::TypeBuilder<PlayerAnimationEvents>& t) {
    t.method("attackOver", &PlayerAnimationEvents::attackOver)
        .method("OutBulletClip", &PlayerAnimationEvents::OutBulletClip);
}

PlayerControl* PlayerAnimationEvents::character() const {
    // Looked up anew for each event, so no pointer to the character is kept.
    return gameObject().getComponentInParent<PlayerControl>();
}

void PlayerAnimationEvents::attackOver() {
    if (PlayerControl* pc = character()) pc->attackOver();
}

void PlayerAnimationEvents::OutBulletClip() {
    if (PlayerControl* pc = character()) pc->OutBulletClip();
}

void StrikeToLife::reflect(hm::TypeBuilder<StrikeToLife>& t) {
    t.method("OnMonsterHurt2", &StrikeToLife::OnMonsterHurt2);
}

void StrikeToLife::OnMonsterHurt2(const Attack& attack) {
    if (Life* life = gameObject().getComponentInParent<Life>()) life->BeHurt(attack);
}

}  // namespace game
