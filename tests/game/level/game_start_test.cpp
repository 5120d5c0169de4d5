#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/window/window.h"
#include "game/level/game_flow.h"
#include "game/level/game_system.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_pref_store.h"

namespace game {
namespace {

// A launch on a small off-screen window with the stored settings of a returning player.
class GameStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SystemSettingz::reset();
        f::SaveInt("play-count", 3);
        f::SaveFloat("SystemSettingz.Volume", 0.3f);
        f::SaveInt("SystemSettingz.resolution.width", 200);
        f::SaveInt("SystemSettingz.resolution.height", 120);
        hm::WindowConfig config;
        config.width = 64;
        config.height = 48;
        config.offscreen = true;
        config.vsync = false;
        window = hm::Window::open(config);
        audio = &env.world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback);
        env.world.setActiveScene(env.world.createScene("start"));
    }
    void TearDown() override {
        GameSystem::insideActive = {};
        SystemSettingz::reset();
    }

    void launch() {
        {
            hm::World::Construction construction(env.world);
            auto* start = env.world.createObject("start").addComponent<GameStart>();
            start->waitForConfirm = true;  // stay on the title
        }
        env.step();
    }

    GameSystem* enterLevel() {
        hm::World::Construction construction(env.world);
        auto* system = env.world.createObject("game-system").addComponent<GameSystem>();
        system->ep = 1;
        return system;
    }

    hm::test::TempPrefStore store;
    std::unique_ptr<hm::Window> window;
    hm::test::ManualWorld env;
    hm::audio::AudioSystem* audio = nullptr;
};

TEST_F(GameStartTest, TheStoredSettingsAreAppliedAtLaunchAndALevelKeepsTheVolume) {
    ASSERT_TRUE(window);
    launch();
    EXPECT_EQ(store->getInt("play-count"), 4);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.3f);
    // An off-screen window has no display to fit, so it takes the stored size as it is.
    EXPECT_EQ(window->size(), glm::ivec2(200, 120));
    EXPECT_FALSE(window->fullScreen());
    EXPECT_FALSE(window->cursorVisible());

    enterLevel();
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.3f) << "a level without its own volume keeps the player's";
}

// One master volume for every screen: an old per-level volume in the store does not override it.
TEST_F(GameStartTest, ALevelKeepsThePlayersVolumeOverAStoredListenerVolume) {
    ASSERT_TRUE(window);
    launch();
    f::SaveFloat("AudioListener.volume", 0.8f);
    enterLevel();
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.3f);
}

}  // namespace
}  // namespace game
