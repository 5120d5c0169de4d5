/*
 * Turns a player's hurt event into a callback without arguments, dropping the old subscription
 * before adding the new.
 */
#include "game/minigames/circuit_game/hurt_watch.h"

#include "game/player/player_control.h"

namespace game {

void HurtWatch::watch(PlayerControl& player, std::function<void()> onHurt) {
    reset();
    token_ = player.OnBeHurtAndRepel.subscribe(
        [heard = std::move(onHurt)](float, hm::Transform*, glm::vec2) { heard(); });
}

}  // namespace game
