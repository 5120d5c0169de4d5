#pragma once
#include <cstdint>

#include "engine/core/world.h"

namespace game {

// When a menu panel listens to the keys: not while its turn runs, and not on the frame it was shown,
// so the key that opened a panel does not act inside it as well.
class MenuInputGate {
  public:
    void shown(const hm::World& world) {
        shownFrame_ = world.time().frameCount();
        taking_ = true;
    }
    void stop() { taking_ = false; }
    bool open(const hm::World& world) const { return taking_ && world.time().frameCount() != shownFrame_; }

  private:
    uint64_t shownFrame_ = 0;
    bool taking_ = true;
};

}  // namespace game
