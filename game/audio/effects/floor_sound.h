#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class ASoundTriggerManager2;

// Marks a floor collider's object with what it is made of ("snow", "tile", "wood").
class FloorMaterial : public hm::Behaviour {
    HM_TYPE(FloorMaterial)
    static void reflect(hm::TypeBuilder<FloorMaterial>& t);

    std::string material;
};

// Floor-dependent sounds of a bank: an animation event calls playFloorSound("footstep"), the floor under
// the object is found by a short downward ray cast on the ground layers, and the bank's sounds named
// "footstep-<material>-..." play in turn (so four step clips per floor alternate without repeating).
// With no floor, no material, or no sound for it, the bank's plain "footstep" plays when it has one.
class FloorSound : public hm::Behaviour {
    HM_TYPE(FloorSound)
    static void reflect(hm::TypeBuilder<FloorSound>& t);

    static constexpr float kProbeUp = 0.25f;    // world units above the feet where the ray starts
    static constexpr float kProbeDown = 0.75f;  // world units below the feet it still finds a floor

    hm::Handle<ASoundTriggerManager2> bank;  // the bank on this object when empty

    // The material of the floor under the object, or "" when there is none.
    std::string floorMaterial() const;
    // The sound name that a floor sound of `name` plays now; "" when the bank has none. Advances the turn.
    std::string pickSound(const std::string& name);
    bool playFloorSound(std::string name);

    void awake() override;

  private:
    std::unordered_map<std::string, int> turns_;
};

}  // namespace game
