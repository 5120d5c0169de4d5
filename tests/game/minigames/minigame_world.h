#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/foundation/util/stochastic.h"
#include "game/level/game_system.h"
#include "game/level/modal_menu.h"
#include "game/story/many_avg_manager.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {

// A level world (tests/game/player/level_fixture.h) with the mini-games' scenes: statics reset, the
// shared random generator seeded, and helpers to find a scene's mini-game behaviours.
class MiniGameWorld : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // A story that reloads its scene loads it in the background; awaited at the next frame, the reload
        // takes the same frames on every run, however loaded the machine is.
        w.world.setDeterministic(true);
        ModalMenu::clear();
        stochastic::Seed(23);
    }
    void TearDown() override {
        ModalMenu::clear();
        LevelWorld::TearDown();
    }

    // Loads a level and steps until its opening has given the player control.
    void loadLevel(const std::string& scene) {
        load(scene);
        ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 300), 0)
            << "the opening ends";
    }

    template <class T>
    T* on(const std::string& object) {
        hm::GameObject* found = GameManagerLookup::QIVFind(object);
        return found ? found->getComponent<T>() : nullptr;
    }

    AVGSystem* bigRunner() {
        ManyAvgManager* manager = ManyAvgManager::active();
        return manager ? manager->GetBigAvg() : nullptr;
    }
    // Steps until the big runner shows no script, confirming talk lines as they come.
    int talkThrough(int limit = 1200) {
        return stepUntil(
            [&] {
                AVGSystem* big = bigRunner();
                if (big && big->wouldAdvanceOnConfirm()) big->simulateOK();
                return !big || !big->inProgress();
            },
            limit);
    }
};

}  // namespace game::test
