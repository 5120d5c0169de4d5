#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "game/level/game_manager_state.h"
#include "game/level/player_state.h"

namespace game {

// A door to another level (beside a SurveyObject): examined, it hands the level manager the next scene,
// the arrival point, the facing and the state the players arrive in, ending every chase first when
// GetRidOfMonsters is set. A door whose GoToScene is empty or not in the build list is reported when the
// level starts and refuses to open: game time keeps running, nothing changes.
class SurveyObject_Door : public hm::Behaviour {
    HM_TYPE(SurveyObject_Door)
    static void reflect(hm::TypeBuilder<SurveyObject_Door>& t);

    GameManagerState::FaceTo aPlayerFaceTo = GameManagerState::FaceTo::Right;
    bool GetRidOfMonsters = false;
    std::string GoToPosituinName;
    std::string GoToScene;
    PlayerState SetPlayerState = PlayerState::Normal;

    // The scene can be changed to: a name in the build list (any name without a scene manager).
    bool sceneKnown() const;

    void start() override;
    void OnSurvey(hm::Behaviour* character);
};

}  // namespace game
