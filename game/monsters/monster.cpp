/*
 * Keeps the shared list GameManagerState::AliveMonsterz in step with the life of each target, and
 * measures a target between two marker objects. start adds the handle and onDestroy takes it out,
 * so a derived class that overrides either has to call the version here to stay in that
 * bookkeeping. The isDie flag plays no part in it: a dead monster remains listed until it is
 * destroyed.
 */
#include "game/monsters/monster.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/level/game_manager_state.h"

namespace game {

HM_REGISTER(Monster, "Monster")
HM_REGISTER(MonsterBody, "MonsterBody")
HM_REGISTER(DontUpperSend, "DontUpperSend")

void Monster::reflect(hm::TypeBuilder<Monster>& t) {
    t.field("bloodPosition", &Monster::bloodPosition)
        .field("Top", &Monster::Top)
        .field("Bottom", &Monster::Bottom);
}

glm::vec2 Monster::center() const {
    const hm::GameObject* top = Top.get();
    const hm::GameObject* bottom = Bottom.get();
    if (!top || !bottom) {
        hm::log::warning("Error No center:" + gameObject().name());
        return glm::vec2(transform().position());
    }
    return (glm::vec2(top->transform().position()) + glm::vec2(bottom->transform().position())) * 0.5f;
}

float Monster::Height() const {
    const hm::GameObject* top = Top.get();
    const hm::GameObject* bottom = Bottom.get();
    if (!top || !bottom) return 0;
    return top->transform().position().y - bottom->transform().position().y;
}

void Monster::start() {
    GameManagerState::AliveMonsterz.push_back(hm::Handle<hm::Behaviour>(this));
}

void Monster::onDestroy() {
    hm::Handle<hm::Behaviour> self(this);
    auto& list = GameManagerState::AliveMonsterz;
    // Handles whose object is already gone are dropped in the same pass.
    std::erase_if(list, [&](const hm::Handle<hm::Behaviour>& h) { return h == self || !h; });
}

void MonsterBody::reflect(hm::TypeBuilder<MonsterBody>& t) {
    t.field("monster", &MonsterBody::monster);
}

void MonsterBody::awake() {
    // A monster already assigned is kept; the ancestors are searched only for an empty field.
    if (!monster) monster = hm::Handle<Monster>(gameObject().getComponentInParent<Monster>());
}

}  // namespace game
