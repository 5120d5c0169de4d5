#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class PlayerControl;

// The rescue of a downed partner, on the lying character in two-player play (beside a SurveyObject):
// the other character examines it and holds its Survey key for NeedHelpTime seconds of game time to get
// the partner up; letting go earlier, or being hit, fails and starts the count again.
class SurveyObject_PlayerLie : public hm::Behaviour {
    HM_TYPE(SurveyObject_PlayerLie)
    static void reflect(hm::TypeBuilder<SurveyObject_PlayerLie>& t);

    float HelpTime = 0;
    hm::Handle<PlayerControl> LiePlayer;
    float NeedHelpTime = 3;
    bool Helping = false;
    hm::Handle<PlayerControl> HelpPlayer;

    void start() override;
    void update() override;
    void OnSurvey(hm::Behaviour* character);
    void LoseSaveOther();

  private:
    void succeed();
};

}  // namespace game
