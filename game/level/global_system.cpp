#include "game/level/global_system.h"

#include "engine/core/log.h"
#include "engine/window/window.h"

namespace game {

HM_REGISTER(GlobalSystem, "GlobalSystem")

void GlobalSystem::start() {
    hm::Window* window = hm::Window::current();
    if (!window) {
        // Headless runs and tools have no window; the scene must still play.
        hm::log::warning("GlobalSystem: no window, resolution left as it is");
        return;
    }
    if (!window->setResolution(kWidth, kHeight, true))
        hm::log::warning("GlobalSystem: the resolution could not be set");
}

}  // namespace game
