#pragma once
#include <functional>

#include "engine/core/type_registry.h"

namespace game {

// The relay on the level's fade and die canvases: their animations call BlackOver (the screen is
// black), StartLContinue (the die screen may be confirmed) and StartOver (the opening ended) here, and
// the talk key on a ready die screen confirms it.
class StageCommand : public hm::Behaviour {
    HM_TYPE(StageCommand)
    static void reflect(hm::TypeBuilder<StageCommand>& t);

    // Replaced by each fade request; run once when the fade reaches black.
    std::function<void()> BlackOverDoing;
    bool ContinueReady = false;

    void update() override;

    void BlackOver();
    void StartLContinue();
    void ResetGame();
    void StartOver();

    // The key that confirms the die screen: "e" (the talk key), return, or the controller's A button.
    static bool talkKeyDown();
};

}  // namespace game
