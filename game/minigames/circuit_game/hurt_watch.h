#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/transform.h"
#include "game/foundation/util/hook_list.h"

namespace game {

class PlayerControl;

// Hears one player's hurts (its OnBeHurtAndRepel) until reset: watching again, or watching another
// player, first lets go of the one watched before, so the callback is never added twice, and it goes
// with the watch.
class HurtWatch {
  public:
    void watch(PlayerControl& player, std::function<void()> onHurt);
    void reset() { token_.reset(); }
    bool watching() const { return token_.active(); }

  private:
    HookList<float, hm::Transform*, glm::vec2>::Token token_;
};

}  // namespace game
