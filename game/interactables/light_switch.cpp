/*
 * Flips the objects in Lightz at each use and counts the uses to switch on two story objects. A
 * flip goes through the LightManager if there is one, then to the object's ForeverSceneObject, and
 * last to the lightSwitched hook.
 */
#include "game/interactables/light_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/camera/lighting/light_manager.h"
#include "game/interactables/survey_object.h"
#include "game/scenes/forever_scene_object.h"

namespace game {

HM_REGISTER(SurveyObject_LightSwitch, "SurveyObject_LightSwitch")

void SurveyObject_LightSwitch::reflect(hm::TypeBuilder<SurveyObject_LightSwitch>& t) {
    t.field("switchSound", &SurveyObject_LightSwitch::switchSound)
        .field("Lightz", &SurveyObject_LightSwitch::Lightz)
        .field("OnceOddNumberObject", &SurveyObject_LightSwitch::OnceOddNumberObject)
        .field("OnceDoubleNumberObject", &SurveyObject_LightSwitch::OnceDoubleNumberObject)
        .field("Times", &SurveyObject_LightSwitch::Times);
    t.method("OnSurvey", &SurveyObject_LightSwitch::OnSurvey);
}

void SurveyObject_LightSwitch::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->ShowEBoxText = "USE";
    switchSound.make(gameObject());
}

void SurveyObject_LightSwitch::OnSurvey(hm::Behaviour*) {
    switchSound.play();
    ++Times;
    for (const auto& entry : Lightz) {
        hm::GameObject* light = entry.get();
        if (!light) continue;
        // Each object flips from its own state, so a use swaps a pair of lamps of which one is on
        // and one is off.
        bool on = !light->activeSelf();
        // The level's lights are the manager's: it decides at once whether a lamp switched on burns.
        if (LightManager* manager = LightManager::active()) {
            manager->SwitchLight(*light, on);
        } else {
            light->setActive(on);
        }
        // This and the hook get the state that was asked for; it is not read back from the object.
        if (auto* forever = light->getComponent<ForeverSceneObject>()) {
            if (on) {
                forever->OnQIVEnable();
            } else {
                forever->OnQIVDisable();
            }
        }
        if (lightSwitched) lightSwitched(*light, on);
    }
    // Times is already counted up here, so the first use sees 1. It is also a scene field: a
    // switch that starts with Times at 1 goes straight to OnceDoubleNumberObject.
    if (Times == 1) {
        if (hm::GameObject* story = OnceOddNumberObject.get()) {
            hm::log::info("OnceOddNumberStory");
            story->setActive(true);
        }
    } else if (Times == 2) {
        if (hm::GameObject* story = OnceDoubleNumberObject.get()) {
            hm::log::info("OnceDoubleNumberStory");
            story->setActive(true);
        }
    }
}

}  // namespace game
