#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collision.h"

namespace game {

class Player;

// A wall that stops the simple player for the frame it touches it: not controllable until the frame's
// end, then as controllable as it was before (a story that took control keeps it).
class SpaceWall : public hm::Behaviour {
    HM_TYPE(SpaceWall)
    static void reflect(hm::TypeBuilder<SpaceWall>&) {}

    void onCollisionEnter(const hm::Collision& collision) override;

  private:
    hm::Routine restoreAtFrameEnd(hm::Handle<Player> who, bool was);
    bool holding_ = false;
};

}  // namespace game
