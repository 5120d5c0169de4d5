#pragma once
#include <string>

#include "engine/core/type_registry.h"

namespace game {

// A way out of a story scene for scripts ("［呼叫程式［object［Go") and buttons: through the transit
// scene, and with throughLoading on to the loading screen before the target.
class SceneDoor : public hm::Behaviour {
    HM_TYPE(SceneDoor)
    static void reflect(hm::TypeBuilder<SceneDoor>& t);

    std::string target;
    bool throughLoading = true;
    void Go();
};

// Ends the game from a script ("［呼叫程式［object［Quit"): the prologue's last line.
class QuitGame : public hm::Behaviour {
    HM_TYPE(QuitGame)
    static void reflect(hm::TypeBuilder<QuitGame>& t);

    void Quit();
};

}  // namespace game
