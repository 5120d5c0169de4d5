#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/player/combat/attack.h"

namespace game {

// The hit box of one blow: while it is active, each thing it touches is struck once per activation
// (one swing). A strike by a player marks the blow as having hit (the swing then ends with the hit
// sound) and sends "OnMonsterHurt" with the player; every strike registers the attack and sends
// "OnMonsterHurt2" with it. Ground, pass-through ground and sensing areas are never struck, nor, by
// default, the attacker itself.
class MonsterHurtArea : public hm::Behaviour {
    HM_TYPE(MonsterHurtArea)
    static void reflect(hm::TypeBuilder<MonsterHurtArea>& t);

    Attack attack;
    bool HurtStay = false;
    bool ignoreAttacker = true;
    std::vector<hm::Handle<hm::GameObject>> ignorez;
    std::vector<std::string> attacked;

    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerStay(hm::Collider& other) override;

  private:
    void strike(hm::Collider& other);
};

}  // namespace game
