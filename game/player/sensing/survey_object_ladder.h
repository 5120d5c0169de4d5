#pragma once

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerControl;

// A ladder: its trigger area is its extent. A character inside it may climb (up or down with the
// ladder in reach starts it, see PlayerControl::LadderReach); a climbing character that leaves the area
// is back on its feet.
class SurveyObject_Ladder : public hm::Behaviour {
    HM_TYPE(SurveyObject_Ladder)
    static void reflect(hm::TypeBuilder<SurveyObject_Ladder>& t);

    hm::Handle<hm::Collider> area;

    void awake() override;
    void onTriggerStay(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;
    // Sets the character's ladder and, when it is in state Normal, starts the climb.
    void OnSurvey(PlayerControl* pc);
    // The world height of the top of the ladder's area.
    float top() const;
};

}  // namespace game
