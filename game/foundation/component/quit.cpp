#include "game/foundation/component/quit.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {
bool quitFlag = false;
}

void Quit() {
    hm::log::info("遊戲關閉");
    if (hm::World* world = hm::World::currentOrNull()) world->applicationQuit();
    quitFlag = true;
}

bool quitRequested() { return quitFlag; }

}  // namespace game
