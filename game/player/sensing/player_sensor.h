#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

// An area that tells an object a character is near: every physics step while a character's collider
// stays inside, "OnPlayerCome" goes to Receiver (no receiver required).
class PlayerSensor : public hm::Behaviour {
    HM_TYPE(PlayerSensor)
    static void reflect(hm::TypeBuilder<PlayerSensor>& t);

    hm::Handle<hm::GameObject> Receiver;

    void onTriggerStay(hm::Collider& other) override;
};

}  // namespace game
