#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "game/monsters/monster.h"

namespace game {

class PlayerControl;

// A loose object a blow or a shot knocks away from the player, spinning. It registers like any monster
// but is never dead, so the reach areas always offer it.
class SceneItem : public Monster {
    HM_TYPE(SceneItem)
    static void reflect(hm::TypeBuilder<SceneItem>& t);

    float IfHurtRotate = 30;  // degrees per second given when hit
    glm::vec2 IfHurtVelocity{1, 1};
    // Run first on each hit; nothing in the game sets them.
    std::function<void(PlayerControl&)> OnMonsterHurtAction, PlayerShotNormalAction;
    hm::Handle<hm::Rigidbody> body;

    bool isDie() const override { return false; }
    void isDie(bool dead) override { storedDie_ = dead; }

    void OnMonsterHurt(PlayerControl* player);
    void PlayerShotNormal(PlayerControl* player);
    // Flies right when the item is right of the player, else (the same x included) left.
    void BeHurt(PlayerControl* player);

  private:
    bool storedDie_ = false;
};

}  // namespace game
