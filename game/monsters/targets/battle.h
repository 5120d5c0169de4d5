#pragma once
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace game {

// Static operations over the monsters of a level.
struct Battle {
    // Switches physics collisions between `collider` and every monster body collider (layer 13, on a
    // living monster of AliveMonsterz or its active descendants) off (true) or back on (false).
    static void setColliderIgnoreAllMonster(hm::Collider& collider, bool ignoreCollide);
    static void setColliderzIgnoreAllMonster(const std::vector<hm::Collider*>& colliderz, bool ignoreCollide);
    // Every Life of the world drops to 0 hit points and every Monster is marked dead (developer tools).
    static void killAllMonsterzAndLifez(hm::World& world);
    // Monster art faces left at x scale +1: +1 when the transform is right of the player, else -1.
    static void faceToPlayer(hm::Transform& transform, const hm::Transform& player);
    static void backToPlayer(hm::Transform& transform, const hm::Transform& player);
};

}  // namespace game
