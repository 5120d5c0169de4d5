/*
 * Takes damage for an object, shows it and ends the object at zero hit points. Both BeHurt
 * overloads pass the same timer gate, lower HP, start the effect and send a message upwards.
 * CheckAndHandleDie runs after a hit and again every frame, and the Dead flag keeps the death to
 * one time.
 */
#include "game/player/life.h"

#include "engine/core/messages.h"
#include "game/player/control_rules.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(Life, "Life")

void Life::reflect(hm::TypeBuilder<Life>& t) {
    t.field("HP", &Life::HP)
        .field("IgnoreHurtTimer", &Life::IgnoreHurtTimer)
        .field("substractHp", &Life::substractHp)
        .field("DontDelete", &Life::DontDelete)
        .field("DontSendForeverGamObjectDisable", &Life::DontSendForeverGamObjectDisable)
        .field("DieToBorn", &Life::DieToBorn)
        .field("HPBarAnim", &Life::HPBarAnim)
        .field("hpBar", &Life::hpBar)
        .field("showOrHideHpBar", &Life::showOrHideHpBar)
        .field("aPlayerShaderControl", &Life::aPlayerShaderControl);
    t.method("CheckAndHandleDie", &Life::CheckAndHandleDie)
        .method("ShowHpBar", &Life::ShowHpBar)
        .method("Delete", &Life::Delete);
}

void Life::awake() {
    control_rules::makeReadyGate(IgnoreHurtTimer);
}

void Life::start() {
    if (showOrHideHpBar) {
        if (hm::GameObject* bar = hpBar.get()) bar->setActive(false);
    }
}

void Life::update() {
    hurtFlash.update(world().time().deltaTime());
    // Asked each frame too, so HP brought to 0 by something other than BeHurt also ends in death.
    CheckAndHandleDie();
}

void Life::hurtEffect() {
    if (hm::anim::Animator* bar = HPBarAnim.get()) bar->play("hurt");
    if (PlayerShaderControl* shader = aPlayerShaderControl.get())
        shader->HurtAnimation();
    else
        hurtFlash.start();
}

void Life::BeHurt(PlayerControl* playerControl, float Hurt) {
    if (!IgnoreHurtTimer.Trigger()) return;
    // The timer is shared by both overloads, so a hit through one also holds off the other. It is
    // re-armed, and the message below sent, even when substractHp is off.
    IgnoreHurtTimer.RefreshTrigger();
    if (substractHp) {
        HP.V(HP.V() - Hurt);
        hurtEffect();
        // Death is handled before "OnHurt" goes out here; the Attack overload sends "OnHurt2"
        // first and checks for death last.
        CheckAndHandleDie();
    }
    if (gameObject().activeInHierarchy()) hm::sendMessageUpwards(gameObject(), "OnHurt", playerControl);
}

void Life::BeHurt(const Attack& attack) {
    if (!IgnoreHurtTimer.Trigger()) return;
    IgnoreHurtTimer.RefreshTrigger();
    if (substractHp) {
        HP.V(HP.V() - attack.hurt);
        hurtEffect();
        if (showOrHideHpBar) ShowHpBar(3);
    }
    if (gameObject().activeInHierarchy()) hm::sendMessageUpwards(gameObject(), "OnHurt2", attack);
    CheckAndHandleDie();
}

void Life::CheckAndHandleDie() {
    // The comparison is exact, so HP has to stop at 0 and not pass below it.
    if (HP.V() != 0 || Dead) return;
    // Set before the messages, so a handler that leads back here finds the death already handled.
    Dead = true;
    hm::GameObject& object = gameObject();
    if (object.activeInHierarchy()) {
        hm::sendMessage(object, "OnDie");
        if (!DontSendForeverGamObjectDisable) hm::sendMessage(object, "OnQIVDisable");
    }
    if (hm::GameObject* born = DieToBorn.get()) {
        // Placed first, then switched on, so the new object becomes active where this one died.
        born->transform().setPosition(transform().position());
        born->setActive(true);
    }
    if (!DontDelete) Delete();
}

void Life::Delete() {
    world().destroy(&gameObject());
}

void Life::ShowHpBar(float seconds) {
    // The older routine would hide the bar too early: with hits at 0 and 2 seconds and a 3 second
    // show, the bar goes at 5, not at 3.
    if (barRoutine_) stopRoutine(barRoutine_);
    barRoutine_ = startRoutine(showBarFor(seconds));
}

hm::Routine Life::showBarFor(float seconds) {
    if (hm::GameObject* bar = hpBar.get()) bar->setActive(true);
    co_await hm::seconds(seconds);
    // The handle is asked again because the bar may have been destroyed during the wait.
    if (hm::GameObject* bar = hpBar.get()) bar->setActive(false);
    barRoutine_ = 0;
}

}  // namespace game
