#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The door-opening scene at a level's start: the player figure is hidden from the end of the first frame
// until the opening animation calls OpenOver; the level is entered facing right.
class Door : public hm::Behaviour {
    HM_TYPE(Door)
    static void reflect(hm::TypeBuilder<Door>& t);

    hm::Handle<hm::GameObject> Player;

    void awake() override;
    void start() override;
    void OpenOver();

  private:
    hm::Routine hideAtFrameEnd();
};

}  // namespace game
