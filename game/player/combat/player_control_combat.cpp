/*
 * Drives the gun through state that its steps share: AimMode, AimAngleIndex and clipManager.
 * LoadShotFunction moves rounds into the gun while it is not aimed; ShotAndLightFunction reads the
 * input, picks a pose, spends a round and sends "Shot", whose handler calls
 * Shot_OneShotOneLoad_BoxType to hurt one target. The round is already paid for by then, so the
 * shot itself checks no ammunition. Unarmed strikes are separate: AttackAccordingArea sets
 * attckType and clears isAttackEffect, and attackOver reads both at the end of the swing.
 */
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/sound.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/layer_map.h"
#include "game/foundation/util/stochastic.h"
#include "game/monsters/monster_checker.h"
#include "game/player/combat/aim_rules.h"
#include "game/player/life.h"
#include "game/player/player_control.h"

// The combat part of PlayerControl: aiming with the lamp, shooting with its ammunition and reloading,
// strikes when not aiming, casings and the oil carried.
namespace game {

namespace {

// Upper-body states that show a shot. "fire-down" is missing here because it is a full-body state,
// which firingPicture asks for separately.
constexpr const char* kFiringUpStates[] = {"fire-90",  "fire-d15", "fire-d45",
                                           "fire-u15", "fire-u45", "fire-up"};

// An unset or vanished mark yields the fallback, so callers get a usable point either way.
glm::vec2 pointOf(const hm::Handle<hm::GameObject>& object, glm::vec2 fallback) {
    const hm::GameObject* o = object.get();
    return o ? glm::vec2(o->transform().position()) : fallback;
}

std::string number(float v) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.0 gives "2", 0.5 gives "0.5". A
    // negative result means the formatting failed and becomes an empty string.
    int n = std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace

// While this holds, ShotAndLightFunction neither switches aim mode nor steps the angle, so the
// shot is shown to its end.
bool PlayerControl::firingPicture() const {
    for (const char* state : kFiringUpStates)
        if (aThreePartAniamtorController.CheckUpState(state)) return true;
    return fullIs("fire-down");
}

void PlayerControl::LoadShotFunction() {
    ClipManager& gun = clipManager;
    // Aiming, a full gun or an empty reserve restarts the timer, so time spent in those states
    // does not count towards the next round.
    if (AimMode || gun.IsFull() || gun.ReserveClip.V() == 0) {
        LoadBulletTimer.RefreshTrigger();
        loadSymbol = false;
    } else {
        // loadSymbol means the sound for the current round has started. It is cleared when the
        // round goes in, which gives one sound per round and not one per step.
        if (!loadSymbol) {
            drunDanSource_ = playStoppable(drunDanSound);
            loadSymbol = true;
        }
        if (!gun.IsFull() && LoadBulletTimer.Trigger() && gun.ReserveClip.V() > 0) {
            // The round is moved, not made: 5 in the gun and 10 in reserve become 6 and 9.
            gun.EquipClip.V(gun.EquipClip.V() + 1);
            gun.ReserveClip.V(gun.ReserveClip.V() - 1);
            loadSymbol = false;
        }
    }
    // Aiming breaks off a round that is part-way in, so its sound has to be cut as well.
    if (AimMode) stopSound(drunDanSource_);
    if (Bar* bar = BulletBar.get()) bar->value = LockFloat(LoadBulletTimer.GetPercentLessTime(), 0, 1);
}

void PlayerControl::ShotAndLightFunction() {
    glm::vec2 here = position();
    // While separated only the start point is kept up to date; no input is read, and light, aim
    // and anchor stay as they are.
    if (IsSeparate) {
        startPoint = pointOf(shotCheck, here);
        return;
    }
    startPoint = pointOf(shotCheck, here);
    if (hm::GameObject* light = ShotLight.get()) light->setActive(true);
    const bool firing = firingPicture();
    const PlayerControlInput& in = aPlayerControlInput;
    const bool middle = IsMiddleGround();
    // Leaving the middle ground drops the aim and puts the index back to level. This comes before
    // the switch below, which also needs the middle ground, so aim mode cannot be on past this
    // point without it.
    if (!middle) {
        AimAngleIndex = aim_rules::kLevel;
        AimMode = false;
    }
    if (!firing && !Rolling && in.SwitchAimModeDown() && middle) {
        AimMode = !AimMode;
        if (!AimMode) {
            setFull(in.IsSquat() ? "down" : "stand");
        } else {
            aThreePartAniamtorController.ResetWalk();
            // Whether the aim is crouched is decided here, at the moment of switching, and not on
            // later steps.
            AimAngleIndex = in.IsSquat() ? aim_rules::kCrouched : aim_rules::kLevel;
        }
    }
    float angle = 0;
    if (AimMode) {
        // Up and down do not move the crouched aim, and other aims hold their angle while a firing
        // state is showing.
        if (AimAngleIndex != aim_rules::kCrouched && !firing)
            AimAngleIndex = aim_rules::stepAimIndex(AimAngleIndex, in.UpOneceDown(), in.DownOneceDown());
        // The attack press is asked first, so the timer and the ammunition are consulted only when
        // the player wants to fire. The round is spent at once, before the "Shot" message.
        bool fire = in.AttackDown() && ShotAttackTimer.Trigger() && clipManager.HasEnoughClipToShot();
        if (fire) clipManager.Shot1Clip();
        auto pose = aim_rules::aimPose(AimAngleIndex);
        // An index without a pose falls back to level and asks again. The code below dereferences
        // pose unchecked, so the level index must have one.
        if (!pose) {
            hm::log::error("[ERROR]錯誤的AimAngleIndex");
            AimAngleIndex = aim_rules::kLevel;
            pose = aim_rules::aimPose(AimAngleIndex);
        }
        switch (pose->muzzle) {
            case aim_rules::Muzzle::up:
                startPoint = pointOf(shotUpCheck, here);
                break;
            case aim_rules::Muzzle::squat:
                startPoint = pointOf(shotSquatCheck, here);
                break;
            case aim_rules::Muzzle::level:
                startPoint = pointOf(shotCheck, here);
                // An offsetIndex below zero or past the end of the list adds nothing, and the
                // point stays at shotCheck.
                if (pose->offsetIndex >= 0 && pose->offsetIndex < static_cast<int>(StartLightOffsetz.size()))
                    startPoint += StartLightOffsetz[static_cast<size_t>(pose->offsetIndex)];
                break;
        }
        angle = pose->angle;
        ThreePartAnimatorController& rig = aThreePartAniamtorController;
        if (fire) {
            ShotAttackTimer.RefreshTrigger();
            hm::sendMessage(gameObject(), "Shot");
            // A pose without a direction is shown by a full-body state; the others go through the
            // three-part rig.
            if (pose->direction) {
                rig.Shoot(*pose->direction);
            } else {
                setFull("fire-down");
            }
        } else if (pose->direction) {
            // Aim is not requested while the matching shoot state is showing, as it would cut the
            // shot's animation short.
            if (!rig.CheckUpState(ThreePartAnimatorController::shootState(*pose->direction)))
                rig.Aim(*pose->direction);
        } else if (!fullIs("fire-down")) {
            setFull("aim-down");
        }
    }
    // Comes after the pose so that it wins over it: in these full-body states the lamp points
    // level whatever angle was chosen. "fire-down" is not listed and keeps the pose's point and
    // angle.
    if (fullIs("aim-down") || fullIs("down")) {
        startPoint = pointOf(shotSquatCheck, here);
        angle = 0;
    } else if (fullIs("stand")) {
        startPoint = pointOf(shotCheck, here);
        angle = 0;
    }
    if (hm::GameObject* anchor = ShotLightAnchor.get()) {
        anchor->transform().setLocalEulerAngles({0, 0, angle});
        // Only x and y follow the start point; the anchor keeps its own z and so its drawing
        // depth.
        glm::vec3 p = anchor->transform().position();
        glm::vec2 placed = startPoint + ShotLightOffset;
        anchor->transform().setPosition({placed.x, placed.y, p.z});
    }
}

// Expects the caller to have spent the round. It picks one target, tells it about the shot and
// then takes its life.
void PlayerControl::Shot_OneShotOneLoad_BoxType() {
    playSound(shotSoundTemplate);
    playSound(tweTsuDanKerSound);
    if (hm::anim::Animator* flash = ShotLightAnimator.get()) flash->playFromStart("shot");
    Monster* target = nullptr;
    if (MonsterChecker* area = ShotArea.get()) {
        const hm::GameObject* anchor = ShotLightAnchor.get();
        // Nearness and walls are judged from the lamp's anchor, or from the character when there
        // is no anchor.
        target = area->GetNearestAndNoWallBetween(anchor ? anchor->transform() : transform());
    }
    // A target on the ShotIgnore layer counts as a miss: it gets no message and loses no life.
    if (!target || target->gameObject().layer() == LayerMap::ShotIgnore) {
        HitName = "(未射擊到任何物件)";
    } else {
        hm::GameObject& victim = target->gameObject();
        HitName = victim.name();
        // Targets outside the Monster layer and those tagged noBlood get the plain message and no
        // blood.
        if (victim.layer() != LayerMap::Monster || victim.tag() == TagMap::noBlood) {
            hm::sendMessageUpwards(victim, "PlayerShotNormal", this);
        } else {
            if (hm::GameObject* blood = MonsterBlood.get()) {
                glm::vec3 where = target->bloodPosition ? target->bloodPosition->transform().position()
                                                        : victim.transform().position();
                if (hm::GameObject* made = world().instantiate(*blood, &victim)) {
                    made->transform().setPosition(where);
                    made->transform().setRotation(victim.transform().rotation());
                    // The spray is angled by the side the shot came from: with the player at x 5
                    // and the target at x 3 it is -45 degrees, with the player at x 1 it is -135.
                    bool rightOfTarget = transform().position().x > victim.transform().position().x;
                    made->transform().setLocalEulerAngles({0, 0, rightOfTarget ? -45.0f : -135.0f});
                    made->setActive(true);
                }
            }
            hm::sendMessageUpwards(victim, "PlayerShotMonster", this);
        }
        // Either kind of target loses 1, provided a Life sits on it or above it; without one it
        // has only received the message.
        if (Life* life = victim.getComponentInParent<Life>()) {
            life->BeHurt(this, 1);
            hm::log::info("生命::" + number(life->HP.V()));
        }
    }
    hm::log::info("射擊::" + HitName);
}

// The low strike is chosen only when the low area holds something and the high one does not. With
// both filled, both empty or no checkers at all, the high strike is used. Clearing isAttackEffect
// first keeps an earlier hit from sounding at the end of this swing.
void PlayerControl::AttackAccordingArea() {
    isAttackEffect = false;
    const MonsterChecker* low = aMonsterCheckerDown.get();
    const MonsterChecker* high = aMonsterCheckerUp.get();
    bool lowHolds = low && !low->GetNoDeleteNullMonsterz().empty();
    bool highHolds = high && !high->GetNoDeleteNullMonsterz().empty();
    if (lowHolds && !highHolds) {
        setFull("attack2");
        attckType = AttackType::down;
        playSound(kick_miss);
    } else {
        setFull("attack1");
        attckType = AttackType::up;
        playSound(buttstock_miss);
    }
}

// The miss sound was already played at the start of the swing; a hit sound is added here only if
// isAttackEffect was set in the meantime.
void PlayerControl::attackOver() {
    if (!isAttackEffect) return;
    playSound(attckType == AttackType::down ? kick : buttstock);
}

void PlayerControl::OutBulletClip() {
    OutBulletClipCount = 1;
    const hm::GameObject* casing = BulletClip.get();
    if (casing) {
        glm::vec2 from = pointOf(BulletClipOutPosition, position()) + stochastic::Cicle(0.01f);
        if (hm::GameObject* made = world().instantiate(*casing, nullptr)) {
            made->transform().setPosition({from.x, from.y, transform().position().z});
            made->transform().setRotation(transform().rotation());
            made->setActive(true);
            glm::vec2 spread = stochastic::Cicle(30);
            // The push is a fixed (100, 50) plus the random spread: a spread of (10, -5) gives
            // (110, 45). With aFaceMoveState above zero x is mirrored to -110.
            glm::vec2 force(spread.x + 100, spread.y + 50);
            if (aFaceMoveState > 0) force.x = -force.x;
            if (auto* body = made->getComponent<hm::Rigidbody>()) body->addForce(force);
            // Casings are handed over for removal as they are made, so they do not pile up in the
            // level.
            world().destroy(made, 5);
        }
    }
    OutBulletClipCount = 0;
}

// The oil goes under the character's own parent, so it stays behind when the character walks on.
// The handle is then cleared, so a second call moves nothing, while the state returns to Normal
// even if no oil was carried.
void PlayerControl::LoseOil() {
    hm::GameObject* oil = Oil.get();
    if (oil) {
        oil->setActive(true);
        oil->setParent(gameObject().parent());
        oil->transform().setPosition(transform().position());
    }
    aState = State::Normal;
    Oil.reset();
}

}  // namespace game
