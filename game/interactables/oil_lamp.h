#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/interactables/positional_sound.h"

namespace game {

// A lamp that a carried can of oil fills: a character carrying oil that walks into its area pours it
// in (the can is used up, the character walks on freely) and the lamp's Light comes on. A filled lamp
// is remembered in the bool table ("lamp-filled:" + the object's name), so it stays lit when the level
// is entered again or a slot is loaded.
class OilLamp : public hm::Behaviour {
    HM_TYPE(OilLamp)
    static void reflect(hm::TypeBuilder<OilLamp>& t);

    hm::Handle<hm::GameObject> Light;
    PositionalSound fillSound;
    bool Filled = false;

    std::string filledKey() const { return "lamp-filled:" + gameObject().name(); }

    void start() override;
    void onTriggerStay(hm::Collider& other) override;
};

}  // namespace game
