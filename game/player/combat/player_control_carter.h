#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class PlayerControl;

// The character behaviour that gives a PlayerControl its lamp and gun: it answers the controller's
// "PersonalCharacteristics" (reloading, then aiming and firing), "Shot" and "UnarmedAttack".
class PlayerControl_Carter : public hm::Behaviour {
    HM_TYPE(PlayerControl_Carter)
    static void reflect(hm::TypeBuilder<PlayerControl_Carter>& t);

    hm::Handle<PlayerControl> aPlayerControl;

    void start() override;
    void PersonalCharacteristics();
    void Shot();
    void UnarmedAttack();
};

// Sits on the rig's animated parts and passes their animation events on to the character, whose
// behaviours live on the character's own object.
class PlayerAnimationEvents : public hm::Behaviour {
    HM_TYPE(PlayerAnimationEvents)
    static void reflect(hm::TypeBuilder<PlayerAnimationEvents>& t);

    void attackOver();
    void OutBulletClip();

  private:
    PlayerControl* character() const;
};

// A target's answer to strikes: the Life on it (or above it) takes the strike's damage.
class StrikeToLife : public hm::Behaviour {
    HM_TYPE(StrikeToLife)
    static void reflect(hm::TypeBuilder<StrikeToLife>& t);

    void OnMonsterHurt2(const struct Attack& attack);
};

}  // namespace game
