#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The base of everything a player can strike or shoot: it is in the level's AliveMonsterz from its
// start until it is destroyed. Derived targets override the dead flag (a scene item is never dead).
class Monster : public hm::Behaviour {
    HM_TYPE(Monster)
    static void reflect(hm::TypeBuilder<Monster>& t);

    hm::Handle<hm::GameObject> bloodPosition, Top, Bottom;

    virtual bool isDie() const { return isDie_; }
    virtual void isDie(bool dead) { isDie_ = dead; }

    // Midpoint of Top and Bottom; the monster's own position, with a log line, when either is missing.
    glm::vec2 center() const;
    float Height() const;

    void start() override;
    void onDestroy() override;

  private:
    bool isDie_ = false;
};

// A collider that belongs to a monster without being under it in the hierarchy.
class MonsterBody : public hm::Behaviour {
    HM_TYPE(MonsterBody)
    static void reflect(hm::TypeBuilder<MonsterBody>& t);

    hm::Handle<Monster> monster;

    void awake() override;
};

// A marker: a collider on this object receives messages on this object only, and is looked up here only.
class DontUpperSend : public hm::Behaviour {
    HM_TYPE(DontUpperSend)
    static void reflect(hm::TypeBuilder<DontUpperSend>&) {}
};

}  // namespace game
