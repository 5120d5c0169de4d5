#pragma once

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/player/survey_target.h"

namespace game {

class PlayerControl;

// A ladder: its trigger area is its extent. While a character stays inside, the ladder is its ladder (up
// from the floor or down from the air or a catwalk starts the climb, see PlayerControl::LadderReach); a
// climbing character that leaves the area is back on its feet.
class SurveyObject_Ladder : public hm::Behaviour, public LadderPart {
    HM_TYPE(SurveyObject_Ladder)
    static void reflect(hm::TypeBuilder<SurveyObject_Ladder>& t);

    hm::Handle<hm::Collider> area;

    void awake() override;
    void onTriggerStay(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;
    // Also the answer to "OnSurvey" (its argument is the examining character).
    void OnSurvey(PlayerControl* pc) override;
    void OnSurveyBy(hm::Behaviour* character);
    float top() const override;
    float middleX() const override { return transform().position().x; }
};

}  // namespace game
