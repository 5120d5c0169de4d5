#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Player;
class SurveyObject_Door2;

// Takes the simple player through a room door by itself at the end of the scene's first frame (a story
// scene that starts on the far side of a door).
class AutoTransfer : public hm::Behaviour {
    HM_TYPE(AutoTransfer)
    static void reflect(hm::TypeBuilder<AutoTransfer>& t);

    hm::Handle<Player> p;
    hm::Handle<SurveyObject_Door2> aSurveyObject_Door2;

    void start() override;

  private:
    hm::Routine passAtFrameEnd();
};

}  // namespace game
