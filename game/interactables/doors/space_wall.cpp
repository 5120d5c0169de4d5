#include "game/interactables/doors/space_wall.h"

#include "engine/core/game_object.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(SpaceWall, "SpaceWall")

void SpaceWall::onCollisionEnter(const hm::Collision& collision) {
    if (!collision.gameObject || holding_) return;
    auto* player = collision.gameObject->getComponentInParent<Player>();
    if (!player) return;
    // Several touches in one frame restore the value the first one found, not the one it set.
    holding_ = true;
    bool was = player->controllable;
    player->controllable = false;
    startRoutine(restoreAtFrameEnd(hm::Handle<Player>(player), was));
}

hm::Routine SpaceWall::restoreAtFrameEnd(hm::Handle<Player> who, bool was) {
    co_await hm::endOfFrame();
    if (Player* player = who.get()) player->controllable = was;
    holding_ = false;
}

}  // namespace game
