/*
 * Finds, pauses and resumes the level's story runners; their handles may be empty, so the loops
 * test `get()` before touching one. Static initialisation also gives GameSystem a hook that
 * reports whether a runner is telling a story.
 */
#include "game/story/many_avg_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level/game_system.h"

namespace game {

HM_REGISTER(ManyAvgManager, "ManyAvgManager")

namespace {
// The game system's first-move hint waits while any runner tells a story.
const bool storyHookInstalled = [] {
    GameSystem::hooks().storyRunning = [] {
        // The hook is stored before a world need exist, so it looks the world up at each call and
        // answers false without one.
        hm::World* world = hm::World::currentOrNull();
        if (!world) return false;
        for (const AVGSystem* runner : world->findObjectsOfType<AVGSystem>()) {
            if (runner->running) return true;
        }
        return false;
    };
    return true;
}();
}  // namespace

void ManyAvgManager::reflect(hm::TypeBuilder<ManyAvgManager>& t) {
    t.field("big", &ManyAvgManager::big)
        .field("up", &ManyAvgManager::up)
        .field("down", &ManyAvgManager::down);
}

AVGSystem* ManyAvgManager::GetAVG(int playerIndex) const {
    if (playerIndex == 0) return down.get();
    if (playerIndex == 1) return up.get();
    hm::log::error("目前不支援玩家3以上的玩家");
    return nullptr;
}

bool ManyAvgManager::isSomethingAvgOpen() const {
    for (const auto* runner : {&big, &down, &up}) {
        // Open means active in the hierarchy: a runner stopped by pauseAll() still counts while
        // its object is active.
        if (AVGSystem* avg = runner->get(); avg && avg->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

void ManyAvgManager::pauseAll() {
    for (const auto* runner : {&big, &up, &down}) {
        if (AVGSystem* avg = runner->get()) {
            avg->setEnabled(false);
            avg->timer.Playing = false;
        }
    }
}

// Nothing records the state before pauseAll(), so each runner present ends up enabled with its
// timer playing.
void ManyAvgManager::tryContinueAll() {
    for (const auto* runner : {&big, &up, &down}) {
        if (AVGSystem* avg = runner->get()) {
            avg->setEnabled(true);
            avg->timer.Playing = true;
        }
    }
}

}  // namespace game
