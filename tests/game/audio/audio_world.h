#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/base/GameTimer.h"
#include "game/scenes/cross_scene_system.h"
#include "tests/engine/audio/loopback.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_pref_store.h"

namespace game::test {

// A loopback world reading clips from tests/fixtures/audio (tone: 1 s, blip: 0.5 s, two-steps: 2 s
// quiet then loud), with its own preference store, capturing the log.
class AudioWorld : public hm::audio::testing::Loopback {
  protected:
    ~AudioWorld() override { CrossSceneSystem::mThe = {}; }

    bool logged(const std::string& fragment) const { return log.contains(fragment); }
    int countLogged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.find(fragment) != std::string::npos;
        return n;
    }

    // A root object by its exact name; world.find would read the slashes of a resource path as a path.
    hm::GameObject* root(const std::string& name) {
        std::vector<hm::Scene*> scenes = world.loadedScenes();
        scenes.push_back(&world.persistentScene());
        for (hm::Scene* scene : scenes) {
            for (hm::GameObject* object : scene->roots())
                if (object->alive() && object->name() == name) return object;
        }
        return nullptr;
    }

    GameTimer& gameClock() { return *world.createObject("GameClock").addComponent<GameTimer>(); }

    hm::test::TempPrefStore store;
    hm::test::LogCapture log;
};

}  // namespace game::test
