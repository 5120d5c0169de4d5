#pragma once
#include "engine/core/type_registry.h"

namespace game {

// Plays the music named by its object's name (a resource path) through the cross-scene system
// whenever it is enabled.
class BGMSetter : public hm::Behaviour {
    HM_TYPE(BGMSetter)
    static void reflect(hm::TypeBuilder<BGMSetter>& t);

    float volume = 1;

    void onEnable() override;
};

}  // namespace game
