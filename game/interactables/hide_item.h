#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/triggers/trigger.h"
#include "game/interactables/positional_sound.h"

namespace game {

class PlayerControl;
class SurveyObject;

// A wardrobe or box to hide in (beside a SurveyObject). Examined while empty, it opens, takes the
// character in and closes (0.3 s); the character is hidden until its Survey key, once DefensiveLKey has
// run out, lets it out again (0.3 s). While a monster chases, nobody can get in; whoever is inside stays
// hidden and can still leave.
class SurveyObject_HideItem : public hm::Behaviour {
    HM_TYPE(SurveyObject_HideItem)
    static void reflect(hm::TypeBuilder<SurveyObject_HideItem>& t);

    enum class State { Empty = 0, Entering = 1, PlayerInside = 2, Outing = 3 };

    State aState = State::Empty;
    Trigger::Time DefensiveLKey{1.0f, false};
    hm::Handle<hm::GameObject> OpenedObject;
    hm::Handle<SurveyObject> aSurveyObject;
    hm::Handle<PlayerControl> InsidePlayer;
    bool IsMonsterChaseEnter = false;
    // Heard from the hiding place when it opens and when it closes (clip names).
    PositionalSound openSound, closeSound;

    void start() override;
    void update() override;
    void OnSurvey(hm::Behaviour* character);

  private:
    hm::Routine entering(hm::Handle<PlayerControl> who);
    hm::Routine outing(hm::Handle<PlayerControl> who);
    void setOpened(bool shown);
    void setWord(const char* word);
};

}  // namespace game
