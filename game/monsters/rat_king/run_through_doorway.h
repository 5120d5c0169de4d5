#pragma once
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

// A doorway the simple player runs through without stopping: when her own collider comes into this
// trigger area, the room door on the same object takes her through, as examining it would. Used where
// stopping at a door would be the end of her (the escape from the rat king).
class RunThroughDoorway : public hm::Behaviour {
    HM_TYPE(RunThroughDoorway)
    static void reflect(hm::TypeBuilder<RunThroughDoorway>&) {}

    void onTriggerEnter(hm::Collider& other) override;
};

}  // namespace game
