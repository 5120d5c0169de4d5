#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/input/action_bindings.h"
#include "game/level/game_manager.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/player/player_control.h"
#include "game/player/sensing/ground.h"
#include "tests/support/recorder.h"

namespace game::test {

// A world with input, scene loading, physics and animation over the game's own content, a fresh
// preference store in a temporary data folder, and the statics of levels and players at their start.
class LevelWorld : public ::testing::Test {
  public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-player-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        hm::platform::setDataFolderOverride(folder);
        store = std::make_unique<hm::platform::PrefStore>(folder / "preferences.sqlite");
        f::useStore(store.get());
        resetStatics();
        input = &w.world.addSystem<hm::input::Input>();
        scenes = &w.world.addSystem<hm::SceneManager>(w.world, assets);
        physics = &w.world.addSystem<hm::PhysicsWorld>();
        w.world.addSystem<hm::anim::AnimationSystem>();
        ASSERT_TRUE(scenes->loadBuildList("scenes/build.json"));
    }
    void TearDown() override {
        ActionBindings::current().resetToDefaults();
        f::useStore(nullptr);
        store.reset();
        resetStatics();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void resetStatics() {
        f::InTimeSave = true;
        f::DebugMode = false;
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        GameManagerState::NowSaveBlockIndex = -1;
        GameManagerState::PlayerGoToPosition.clear();
        GameManagerState::NewSceneState = PlayerState::Normal;
        GameManagerState::CrossSceneFullHp = false;
        PlayerLists::clearPlayers();
        GameTimer::TotalTime = 0;  // every level starts its game clock at 0
    }

    void load(const std::string& scene) {
        ASSERT_NE(scenes->load(scene), nullptr);
        w.step();
    }
    void play(const std::string& script) { input->play(hm::input::parseInputScript(script, "test")); }
    void step(int frames = 1) { w.step(frames); }
    // Steps until the condition holds, at most `limit` frames; the frames taken, or -1.
    template <class F>
    int stepUntil(F&& condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            w.step();
        }
        return condition() ? limit : -1;
    }
    void hold(const std::string& key) { input->press(*hm::input::buttonIndex(key)); }
    void release(const std::string& key) { input->release(*hm::input::buttonIndex(key)); }
    void tap(const std::string& key) {
        hold(key);
        step();
        release(key);
        step();
    }

    // The test level loaded and played until its opening gave control.
    void startLevel() {
        load("player-level");
        ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 200), 0)
            << "the opening ended";
    }
    // Puts the player's feet at (x, y), at rest, and lets physics settle for a few frames.
    void placeAt(float x, float y, int settle = 10) {
        PlayerControl& p = *player();
        glm::vec3 at = p.transform().position();
        p.transform().setPosition({x, y, at.z});
        p.ZeroRigibody();
        step(settle);
    }
    float x() { return player()->transform().position().x; }
    float y() { return player()->transform().position().y; }
    bool full(const char* state) { return player()->aThreePartAniamtorController.CheckFullState(state); }

    // Heights of the test level (tools/levels/make_player_level.py).
    static constexpr float kCorridor = 5.625f + 33.0f / 32.0f;
    static constexpr float kBoiler = 34.0f / 32.0f;
    static constexpr float kCatwalk = kBoiler + 1.3f;

    PlayerControl* player() { return PlayerControl::The(); }
    GameManager* manager() { return GameManager::The(); }

    std::filesystem::path folder;
    std::unique_ptr<hm::platform::PrefStore> store;
    hm::Assets assets{HM_SOURCE_ASSETS};
    hm::test::ManualWorld w;
    hm::input::Input* input = nullptr;
    hm::SceneManager* scenes = nullptr;
    hm::PhysicsWorld* physics = nullptr;
};

}  // namespace game::test
