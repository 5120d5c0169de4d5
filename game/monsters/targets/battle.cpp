/*
 * Works on monsters in bulk and turns art by mirroring its x scale. The collision switches walk
 * the shared AliveMonsterz list, while the kill-all searches the world itself.
 */
#include "game/monsters/targets/battle.h"

#include "engine/physics/physics_world.h"
#include "game/foundation/util/layer_map.h"
#include "game/level/game_manager_state.h"
#include "game/monsters/monster.h"
#include "game/player/life.h"

namespace game {

namespace {

void setXScale(hm::Transform& transform, float x) {
    glm::vec3 s = transform.localScale();
    // The old x is overwritten, not multiplied, so a scale of 2 becomes 1 or -1; y and z stay as
    // they were.
    s.x = x;
    transform.setLocalScale(s);
}

}  // namespace

void Battle::setColliderIgnoreAllMonster(hm::Collider& collider, bool ignoreCollide) {
    hm::PhysicsWorld* physics = hm::PhysicsWorld::of(collider.world());
    if (!physics) return;
    for (const auto& handle : GameManagerState::AliveMonsterz) {
        hm::Behaviour* monster = handle.get();
        // A handle whose monster is gone resolves to null and is passed over.
        if (!monster) continue;
        for (hm::Collider* part : monster->gameObject().getComponentsInChildren<hm::Collider>()) {
            if (part->gameObject().layer() == LayerMap::Monster) physics->ignoreCollision(collider, *part, ignoreCollide);
        }
    }
}

void Battle::setColliderzIgnoreAllMonster(const std::vector<hm::Collider*>& colliderz, bool ignoreCollide) {
    for (hm::Collider* collider : colliderz) {
        if (collider) setColliderIgnoreAllMonster(*collider, ignoreCollide);
    }
}

void Battle::killAllMonsterzAndLifez(hm::World& world) {
    for (Life* life : world.findObjectsOfType<Life>()) life->HP.V(0);
    // isDie is virtual, so the subclass decides what the mark does: SceneItem stores it and still
    // answers false.
    for (Monster* monster : world.findObjectsOfType<Monster>()) monster->isDie(true);
}

void Battle::faceToPlayer(hm::Transform& transform, const hm::Transform& player) {
    // At equal x the comparison is false, which gives -1 here and +1 in backToPlayer.
    setXScale(transform, transform.position().x > player.position().x ? 1.0f : -1.0f);
}

void Battle::backToPlayer(hm::Transform& transform, const hm::Transform& player) {
    setXScale(transform, transform.position().x > player.position().x ? -1.0f : 1.0f);
}

}  // namespace game
