#include "game/minigames/circuit_game/hurt_watch.h"

#include "game/player/player_control.h"

namespace game {

void HurtWatch::watch(PlayerControl& player, std::function<void()> onHurt) {
    reset();
    player_ = hm::Handle<PlayerControl>(&player);
    live_ = std::make_shared<bool>(true);
    before_ = player.OnBeHurtAndRepel;
    player.OnBeHurtAndRepel = [before = before_, live = std::weak_ptr<bool>(live_), onHurt = std::move(onHurt)](
                                  float damage, hm::Transform* source, glm::vec2 push) {
        // Locals: the hurt may end the watch, which replaces this very callback while it runs.
        auto earlier = before;
        auto heard = onHurt;
        bool alive = live.lock() && *live.lock();
        if (earlier) earlier(damage, source, push);
        if (alive) heard();
    };
}

void HurtWatch::reset() {
    if (!live_) return;
    *live_ = false;
    live_.reset();
    if (PlayerControl* player = player_.get()) player->OnBeHurtAndRepel = std::move(before_);
    before_ = nullptr;
    player_ = {};
}

}  // namespace game
