#include "game/level/global_system.h"

#include "engine/core/log.h"
#include "engine/window/window.h"
#include "game/persistence/settings/SystemSettingz.h"

namespace game {

HM_REGISTER(GlobalSystem, "GlobalSystem")

void GlobalSystem::start() {
    if (!hm::Window::current()) {
        // Headless runs and tools have no window; the scene must still play.
        hm::log::warning("GlobalSystem: no window, resolution left as it is");
        return;
    }
    SystemSettingz::applyToWindow({kWidth, kHeight, 60}, true);
}

}  // namespace game
