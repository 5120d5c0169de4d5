#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "game/foundation/base/GameTimer.h"
#include "game/persistence/saving/f.h"
#include "game/scenes/cross_scene_system.h"
#include "tests/engine/audio/loopback.h"

namespace game::test {

// A loopback world reading clips from tests/fixtures/audio (tone: 1 s, blip: 0.5 s, two-steps: 2 s
// quiet then loud), with its own preference store and log capture.
class AudioWorld : public hm::audio::testing::Loopback {
  protected:
    AudioWorld() {
        f::useStore(&store);
        logSink =
            hm::log::addSink([this](hm::log::Level, std::string_view line) { logLines.emplace_back(line); });
    }
    ~AudioWorld() override {
        hm::log::removeSink(logSink);
        CrossSceneSystem::mThe = {};
        f::useStore(nullptr);
        std::filesystem::remove(file);
    }

    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }
    int countLogged(const std::string& fragment) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(fragment) != std::string::npos;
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

    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hm-game-audio-" + std::to_string(::getpid()) + ".db");
    hm::platform::PrefStore store{file};
    std::vector<std::string> logLines;
    int logSink = 0;
};

}  // namespace game::test
