#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

// An area that hurts for as long as something stays in it (a flame, a laser): every physics step a
// collider stays, one message goes to the collider's object and its ancestors, chosen by the flags,
// Fire first: "OnMonsterFireContinueHurt", else with Laser "OnMonsterLaserContinueHurt" (with the
// area), else "OnMonsterContinueHurt". No receiver is needed.
class MonsterContinueHurtArea : public hm::Behaviour {
    HM_TYPE(MonsterContinueHurtArea)
    static void reflect(hm::TypeBuilder<MonsterContinueHurtArea>& t);

    bool Fire = false;
    bool Laser = false;

    void onTriggerStay(hm::Collider& other) override;
};

// Passes a burn on: "OnMonsterFireContinueHurt" received here is sent to Target, which must answer it
// (a missing answer is logged).
class FireHurt : public hm::Behaviour {
    HM_TYPE(FireHurt)
    static void reflect(hm::TypeBuilder<FireHurt>& t);

    hm::Handle<hm::GameObject> Target;

    void OnMonsterFireContinueHurt();
};

}  // namespace game
