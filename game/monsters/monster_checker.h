#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/monsters/monster.h"

namespace game {

// A trigger area carried by a player (the shot's reach, the high and low strike reaches) that lists the
// monsters whose colliders are inside it. A monster is listed once however many of its colliders are
// in, and leaves the list when the last of them has left; enter and leave find the monster the same
// way. A monster destroyed or gone inactive inside stays listed until its colliders leave, and is
// skipped by every query.
class MonsterChecker : public hm::Behaviour {
    HM_TYPE(MonsterChecker)
    static void reflect(hm::TypeBuilder<MonsterChecker>& t);

    std::vector<hm::Handle<Monster>> Monsterz;

    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;

    // The listed monsters that live, are not dead and are active, in list order.
    std::vector<Monster*> GetNoDeleteNullMonsterz() const;
    // The one whose center is nearest to `benchmark`'s position; the first listed wins a tie.
    Monster* GetNearest(const hm::Transform& benchmark) const;
    // As GetNearest, leaving out monsters with ground between them and `benchmark`.
    Monster* GetNearestAndNoWallBetween(const hm::Transform& benchmark) const;
    float GetMaxHeight() const;

    // The monster a collider stands for, or none.
    static Monster* monsterOf(const hm::Collider& collider);

  private:
    struct Inside {
        uint64_t collider;  // instance id: still known when the collider's object is being destroyed
        hm::Handle<Monster> monster;
    };
    std::vector<Inside> inside_;
    Monster* nearestOf(const std::vector<Monster*>& candidates, glm::vec2 from) const;
};

}  // namespace game
