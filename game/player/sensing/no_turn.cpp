/*
 * Corrects a mirrored object in the late update by flipping its own x scale.
 */
#include "game/player/sensing/no_turn.h"

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(NoTurn, "NoTurn")

void NoTurn::lateUpdate() {
    if (transform().lossyScale().x >= 0) return;
    glm::vec3 scale = transform().localScale();
    // Under a parent at -1, local 1 becomes -1; after the parent turns back, it becomes 1 again.
    transform().setLocalScale({-scale.x, scale.y, scale.z});
}

}  // namespace game
