/*
 * Turns trigger enter and exit events into a list of monsters in reach, and answers queries on it.
 * Every collider that resolves to a monster gets its own record in inside_, while Monsterz holds a
 * monster once; the exit handler uses the records to decide when a monster goes. The queries work
 * on a filtered copy from GetNoDeleteNullMonsterz and leave the list itself untouched.
 */
#include "game/monsters/monster_checker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/util/layer_map.h"

namespace game {

HM_REGISTER(MonsterChecker, "MonsterChecker")

void MonsterChecker::reflect(hm::TypeBuilder<MonsterChecker>& t) {
    t.field("Monsterz", &MonsterChecker::Monsterz);
}

Monster* MonsterChecker::monsterOf(const hm::Collider& collider) {
    const hm::GameObject& object = collider.gameObject();
    Monster* monster = object.getComponent<DontUpperSend>() ? object.getComponent<Monster>()
                                                            : object.getComponentInParent<Monster>();
    if (monster) return monster;
    if (const MonsterBody* body = object.getComponent<MonsterBody>()) return body->monster.get();
    return nullptr;
}

void MonsterChecker::onTriggerEnter(hm::Collider& other) {
    if (other.gameObject().layer() == LayerMap::SenseArea) return;
    Monster* monster = monsterOf(other);
    if (!monster) return;
    hm::Handle<Monster> handle(monster);
    inside_.push_back({other.instanceId(), handle});
    if (std::find(Monsterz.begin(), Monsterz.end(), handle) == Monsterz.end()) Monsterz.push_back(handle);
}

void MonsterChecker::onTriggerExit(hm::Collider& other) {
    // The monster comes from the record made on entry, not from a new lookup, so a collider moved
    // to another parent while inside still releases the monster it was counted for. Colliders
    // ignored on entry have no record and change nothing.
    auto entry = std::find_if(inside_.begin(), inside_.end(),
                              [&](const Inside& in) { return in.collider == other.instanceId(); });
    if (entry == inside_.end()) return;
    hm::Handle<Monster> monster = entry->monster;
    inside_.erase(entry);
    // With two colliders of one monster inside, the first exit leaves one record and the monster
    // stays listed; the second leaves none and removes it.
    bool stillInside =
        std::any_of(inside_.begin(), inside_.end(), [&](const Inside& in) { return in.monster == monster; });
    if (!stillInside) std::erase(Monsterz, monster);
}

std::vector<Monster*> MonsterChecker::GetNoDeleteNullMonsterz() const {
    std::vector<Monster*> out;
    for (const auto& handle : Monsterz) {
        Monster* m = handle.get();
        if (m && !m->isDie() && m->gameObject().activeInHierarchy()) out.push_back(m);
    }
    return out;
}

Monster* MonsterChecker::nearestOf(const std::vector<Monster*>& candidates, glm::vec2 from) const {
    Monster* best = nullptr;
    float bestDistance = 0;
    for (Monster* m : candidates) {
        float d = glm::distance(m->center(), from);
        if (!best || d < bestDistance) {
            best = m;
            bestDistance = d;
        }
    }
    return best;
}

Monster* MonsterChecker::GetNearest(const hm::Transform& benchmark) const {
    return nearestOf(GetNoDeleteNullMonsterz(), glm::vec2(benchmark.position()));
}

Monster* MonsterChecker::GetNearestAndNoWallBetween(const hm::Transform& benchmark) const {
    std::vector<Monster*> candidates = GetNoDeleteNullMonsterz();
    hm::PhysicsWorld* physics = hm::PhysicsWorld::of(world());
    glm::vec2 from(benchmark.position());
    // Without a physics world nobody is filtered out and the result is that of GetNearest.
    if (physics) {
        const uint32_t targets = (1u << LayerMap::Monster) | (1u << LayerMap::SceneItem);
        const uint32_t ground = 1u << LayerMap::Ground;
        std::erase_if(candidates, [&](Monster* m) {
            auto hit = physics->linecast(from, m->center(), targets);
            if (!hit) {
                hm::log::warning("error: no monster collider");
                return false;
            }
            // Ground is looked for only up to the point where the line met a target collider, so
            // ground beyond it does not rule the monster out.
            return physics->linecast(from, hit->point, ground).has_value();
        });
    }
    return nearestOf(candidates, from);
}

float MonsterChecker::GetMaxHeight() const {
    float best = 0;
    bool any = false;
    for (Monster* m : GetNoDeleteNullMonsterz()) {
        float h = m->Height();
        // The first height replaces the initial 0 even when negative: heights of -2 and -1 give
        // -1, and 0 is the answer when no monster qualifies.
        if (!any || h > best) best = h;
        any = true;
    }
    return best;
}

}  // namespace game
