#pragma once

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/core/type_registry.h"
#include "game/foundation/triggers/lock_float.h"
#include "game/foundation/triggers/trigger.h"
#include "game/camera/shading/player_shader_control.h"
#include "game/player/combat/attack.h"
#include "game/player/hurt_flash.h"

namespace game {

class PlayerControl;

// The hit points of a monster or object that players damage. A hurt is accepted once per
// IgnoreHurtTimer cycle (the first at once); at exactly 0 the object dies once: "OnDie" to itself,
// "OnQIVDisable" (its persistent state remembers it as gone), and it is destroyed unless told not to.
class Life : public hm::Behaviour {
    HM_TYPE(Life)
    static void reflect(hm::TypeBuilder<Life>& t);

    LockFloat HP{1, 0, 1};
    Trigger::Time IgnoreHurtTimer{0.2f, false};
    bool substractHp = true;
    bool Dead = false;
    bool DontDelete = false;
    bool DontSendForeverGamObjectDisable = false;
    hm::Handle<hm::GameObject> DieToBorn;
    hm::Handle<hm::anim::Animator> HPBarAnim;
    hm::Handle<hm::GameObject> hpBar;
    bool showOrHideHpBar = false;
    // The hurt flash; without one, the pictures blink (hurtFlash).
    hm::Handle<PlayerShaderControl> aPlayerShaderControl;
    HurtFlash hurtFlash;

    void awake() override;
    void start() override;
    void update() override;

    void BeHurt(PlayerControl* playerControl, float Hurt);
    void BeHurt(const Attack& attack);
    void CheckAndHandleDie();
    void ShowHpBar(float seconds);
    void Delete();

  private:
    void hurtEffect();
    hm::Routine showBarFor(float seconds);
    hm::RoutineId barRoutine_ = 0;
};

}  // namespace game
