/*
 * Damage, steady regeneration and cup healing change HP here, while a separate pool, LieHP, serves
 * the character while it lies. A hurt passes a chain of early exits, and a clone's hurt is handed
 * to its body, before any HP is lost. The frame update that calls HpFunction also checks for
 * death, so a hurt that empties HP skips the hurt reactions. OnLie and wakeUpRoutine are a pair:
 * waking takes back the monster collision, help area and state that lying changed, then copies
 * LieHP into HP.
 */
#include "engine/core/messages.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_manager.h"
#include "game/player/control_rules.h"
#include "game/player/player_control.h"
#include "game/player/sensing/player_checker.h"
#include "game/story/avg_system.h"

// The health part of PlayerControl: taking damage, regeneration and healing, lying down and waking.
namespace game {

void PlayerControl::BeHurtAndRepel(float damage, hm::Transform* source, glm::vec2 push) {
    if (aState == State::Lying) return;
    // A hurt ends the story the character is part of; the runner's end gives control back.
    if (auto* story = dynamic_cast<AVGSystem*>(usingAvgSystem.get())) {
        // The handle is emptied first, so CallEnd runs with this character already detached from
        // the story.
        usingAvgSystem.reset();
        story->CallEnd();
    }
    if (IsSeparate) {
        // A clone's hit costs its body 1 point, without knock-back; the body then recalls the clone.
        PlayerControl* body = mainPlayerControl.get();
        // The incoming damage is dropped for a flat 1, and the body's own state and ignore-timer
        // tests still decide whether it counts. Comparing with this prevents endless recursion.
        if (body && body != this) body->BeHurtAndRepel(1, source, {0, 0});
        return;
    }
    // Only an accepted hurt restarts this timer further down, so ignored hits do not lengthen the
    // protected time.
    if (!IgnoreHurtTimer.Trigger()) return;
    if (aState == State::Lying || aState == State::Stop) return;
    if (aState == State::Climb) SetNoClimbToNormal();
    AimMode = false;
    // Subscribers run before the subtraction, so they still see the old HP.
    OnBeHurtAndRepel(damage, source, push);
    if (separateMode == SeparateMode::separate || separateMode == SeparateMode::backing) hurtThanRecalSeparate();
    playSound(hurtSound);
    IgnoreHurtTimer.RefreshTrigger();
    pressSeparate = false;
    nowSeparateDownTimer = 0;
    separateTimer.RefreshTrigger();
    // A rescuer that is hit lets go of the one it was helping up.
    if (hm::Behaviour* rescue = aSurveyObject_PlayerLie.get()) hm::sendMessage(rescue->gameObject(), "LoseSaveOther");
    HP.V(HP.V() - damage);
    if (HP.V() > 0) {
        if (aState == State::CarryObject) {
            aState = State::Normal;
            LoseOil();
            setFull("hurt");
            JumpOnceAnimator = true;
        } else if (aState == State::Normal) {
            setFull("hurt");
            JumpOnceAnimator = true;
        }
        // Must come before startHurtFlash, whose flash runs as routines of this character and
        // would be stopped too.
        stopAllRoutines();
        startHurtFlash();
        if (!control_rules::isZero(push) && aState != State::Against) {
            // Without a source both x values passed on are the character's own.
            float sourceX = source ? source->position().x : transform().position().x;
            setVelocity(control_rules::knockBackVelocity(transform().position().x, sourceX, push));
            HurtFlying = true;
            HurtFlyingTimer.RefreshTrigger();
        }
    }
    if (GameManager* manager = GameManager::The()) manager->callWaitSecond();
}

void PlayerControl::HpFunction() {
    float dt = GameTimer::DeltaTime();
    // Regeneration needs neither control nor a key: at the default speed of 0.1, a frame of 0.02
    // adds 0.002.
    HP.V(HP.V() + dt * HpUpSpeed);
    const PlayerControlInput& in = aPlayerControlInput;
    bool mayHeal = Controllable &&
                   (separateMode == SeparateMode::none || separateMode == SeparateMode::separate) &&
                   !IsSeparate;
    bool held = in.AddHpHeld();
    if (mayHeal) {
        if (in.AddHpDown() && HealCup.V() > 0 && HealCoolDownTimer.Trigger()) {
            HealState = 1;
            NowHealPressTime = 0;
        } else if (held && HealState == 1) {
            NowHealPressTime += dt;
            if (NowHealPressTime >= NeedHealPressTime) {
                NowHealPressTime = 0;
                HealState = 0;
                HealCup.V(HealCup.V() - 1);
                HealCoolDownTimer.RefreshTrigger();
                hm::log::info("add hp,reset cd");
                healEveryoneInReach();
            }
        }
    }
    // The hold must be unbroken: with the default need of 1, letting go at 0.6 starts again from
    // 0.
    if (!held || HealState != 1 || !mayHeal) NowHealPressTime = 0;
}

void PlayerControl::healEveryoneInReach() {
    PlayerChecker* area = HealAreaPlayerChecker.get();
    if (!area) return;
    // Once per character, however many of its colliders are inside.
    for (PlayerControl* pc : area->GetLivePlayerzOnce()) {
        if (hm::GameObject* effect = HealEffectTemplate.get()) {
            if (hm::GameObject* copy = world().instantiate(*effect, &pc->gameObject())) {
                copy->transform().setLocalPosition({0, 0, 0});
                copy->setActive(true);
            }
        }
        pc->HP.V(pc->HP.V() + AddhealValue);
    }
}

void PlayerControl::OnLie() {
    hm::log::info("角色無血趴下。");
    setMonsterCollision(false);
    // With the default HP range of 0 to 5, LieHP gets the same range and starts at 5.
    LieHP.SetLock(HP.min, HP.max);
    LieHP.V(HP.max);
    aThreePartAniamtorController.SetNone();
    aThreePartAniamtorController.SetFullStateStrong("fall");
    if (hm::GameObject* help = HelpArea.get()) {
        // Detached, the help area no longer moves with the character; wakeUpRoutine attaches it
        // again.
        help->setParent(nullptr);
        help->setActive(true);
    }
    aState = State::Lying;
    ZeroRigibody();
    if (hm::GameObject* light = ShotLight.get()) light->setActive(false);
    stopAllRoutines();
    startHurtFlash();
}

void PlayerControl::startHurtFlash() {
    bool any = false;
    for (const auto& entry : PlayerShaderControlz) {
        if (PlayerShaderControl* shader = entry.get()) {
            shader->proxyHurtAnimation(*this);
            any = true;
        }
    }
    // Entries whose object is gone do not count, so a list of only dead handles still blinks.
    if (!any) hurtFlash.start();
}

void PlayerControl::WakeUp() {
    startRoutine(wakeUpRoutine());
}

hm::Routine PlayerControl::wakeUpRoutine() {
    setGravityScale(OriginGravityScale);
    setMonsterCollision(true);
    aState = State::WakingUp;
    aThreePartAniamtorController.SetSquat();
    setFull("down");
    co_await hm::seconds(player_tuning::kWakeUpSeconds);
    if (hm::GameObject* help = HelpArea.get()) help->setParent(&gameObject());
    // Read after the wait, so changes to LieHP while getting up still count.
    HP.V(LieHP.V());
    aState = State::Normal;
    aThreePartAniamtorController.SetStand();
    setFull("stand");
}

}  // namespace game
