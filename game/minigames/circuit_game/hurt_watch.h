#pragma once
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class PlayerControl;

// Hears one player's hurts (its OnBeHurtAndRepel) until reset: watching again, or watching another
// player, first lets go of the one watched before, so a callback is never added twice. The player's own
// hurt callback, if it had one, still runs, and is put back on reset.
class HurtWatch {
  public:
    HurtWatch() = default;
    HurtWatch(const HurtWatch&) = delete;
    HurtWatch& operator=(const HurtWatch&) = delete;
    ~HurtWatch() { reset(); }

    void watch(PlayerControl& player, std::function<void()> onHurt);
    void reset();
    bool watching() const { return static_cast<bool>(live_); }

  private:
    hm::Handle<PlayerControl> player_;
    std::shared_ptr<bool> live_;
    std::function<void(float, hm::Transform*, glm::vec2)> before_;
};

}  // namespace game
