#pragma once
#include "engine/core/type_registry.h"

namespace game {

// Plays the sound named by its object's name (a resource path) once through the cross-scene system
// whenever it is enabled.
class SoundSetter : public hm::Behaviour {
    HM_TYPE(SoundSetter)
    static void reflect(hm::TypeBuilder<SoundSetter>& t);

    float volume = 1;

    void onEnable() override;
};

}  // namespace game
