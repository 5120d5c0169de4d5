/*
 * Sends the player to another scene when the door is surveyed. start sets the prompt and warns
 * about an unusable scene; OnSurvey checks again, then closes the survey, stops play and records
 * how to arrive. The arrival data goes into GameManager's static members, and the level manager
 * gets the scene name just before it is told to change.
 */
#include "game/interactables/doors/survey_object_door.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/GameTimer.h"
#include "game/interactables/survey_object.h"
#include "game/level/game_manager.h"
#include "game/level/game_system.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SurveyObject_Door, "SurveyObject_Door")

void SurveyObject_Door::reflect(hm::TypeBuilder<SurveyObject_Door>& t) {
    t.field("aPlayerFaceTo", &SurveyObject_Door::aPlayerFaceTo)
        .field("GetRidOfMonsters", &SurveyObject_Door::GetRidOfMonsters)
        .field("GoToPosituinName", &SurveyObject_Door::GoToPosituinName)
        .field("GoToScene", &SurveyObject_Door::GoToScene)
        .field("SetPlayerState", &SurveyObject_Door::SetPlayerState);
    t.method("OnSurvey", &SurveyObject_Door::OnSurvey);
}

// An empty name is refused even without a scene manager; a negative build index means the scene is
// not in the list.
bool SurveyObject_Door::sceneKnown() const {
    if (GoToScene.empty()) return false;
    const hm::SceneManager* scenes = world().system<hm::SceneManager>();
    return !scenes || scenes->buildIndexOf(GoToScene) >= 0;
}

void SurveyObject_Door::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->ShowEBoxText = "ENTER";
    if (!sceneKnown()) {
        hm::log::warning("警告[" + gameObject().name() + "]門的場景[" + GoToScene + "]不存在，這扇門不會開");
    }
}

void SurveyObject_Door::OnSurvey(hm::Behaviour*) {
    GameManager* level = GameManager::The();
    if (!level || !sceneKnown()) {
        // Refused before anything stops: the game goes on as if the door were stuck.
        hm::log::warning("警告[" + gameObject().name() + "]門打不開:場景[" + GoToScene + "]不存在");
        // Everything below changes game state, so the return has to come first.
        return;
    }
    PlayerControl* main = PlayerControl::The();
    // The survey is ended on the main character, whoever examined the door; the argument is not
    // used.
    if (SurveyObject* so = surveyObjectOf(*this); main && so) main->ExitSurvey(*so);
    if (GetRidOfMonsters) GameManager::RemoveChasingMonsters();
    // Play is stopped through the active GameSystem when there is one, and through the timer only
    // as a fallback.
    if (GameSystem* system = GameSystem::active()) {
        system->playing = false;
    } else if (GameTimer* timer = GameTimer::active()) {
        timer->setPlaying(false);
    }
    // The facing, position, state and arrival point must be stored before TurnNewScene is called.
    // Without a main character, PlayerLastPosition keeps its former value.
    GameManager::aPlayerFaceTo = aPlayerFaceTo;
    if (main) GameManager::PlayerLastPosition = main->transform().position();
    GameManager::NewSceneState = SetPlayerState;
    GameManager::PlayerGoToPosition = GoToPosituinName;
    level->TurnNewSceneName = GoToScene;
    level->TurnNewScene();
}

}  // namespace game
