#pragma once
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/interactables/positional_sound.h"

namespace game {

// A light switch (beside a SurveyObject): each use clicks and turns every object in Lightz on or off
// (their engine lights and glows with them), through the level's LightManager when there is one, so a
// lamp switched on still burns only for someone near it and one switched off stays dark; a persistent
// object among them keeps its new state. The
// first use also switches on OnceOddNumberObject, the second OnceDoubleNumberObject (story triggers,
// usually); later uses only toggle.
class SurveyObject_LightSwitch : public hm::Behaviour {
    HM_TYPE(SurveyObject_LightSwitch)
    static void reflect(hm::TypeBuilder<SurveyObject_LightSwitch>& t);

    PositionalSound switchSound;
    std::vector<hm::Handle<hm::GameObject>> Lightz;
    hm::Handle<hm::GameObject> OnceOddNumberObject, OnceDoubleNumberObject;
    int Times = 0;

    // Told of every light a switch turned on or off. The level's lighting hooks in here (brightness,
    // shadows of the room); unset, the objects' own engine lights are all there is.
    static inline std::function<void(hm::GameObject& light, bool on)> lightSwitched;

    void start() override;
    void OnSurvey(hm::Behaviour* character);
};

}  // namespace game
