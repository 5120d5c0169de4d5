/*
 * Logs the shutdown first, then passes the request to the application.
 */
#include "game/foundation/component/quit.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace game {

void Quit() {
    hm::log::info("遊戲關閉");
    hm::platform::Application::quit();
}

}  // namespace game
