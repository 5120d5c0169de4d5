/*
 * Opens the pause menu inside a story chapter and checks what it stops, what it changes and how it
 * leaves. The fixture resets the settings, loads the chapter and waits until its first line is
 * shown, so each test starts from the same line and the same settings. The tests then move through
 * the menu by keys, and its state field tells which page they have reached. Brightness and volume
 * are checked both in the running game and in the stored preferences.
 */
#include <gtest/gtest.h>

#include "game/level/game_system.h"
#include "game/menus/pause/global_light.h"
#include "game/menus/pause/pause_menu.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "game/story/avg_system.h"
#include "game/story/effect/qiv_effect_text_script.h"
#include "game/story/many_avg_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// The prologue's gate, a story chapter, with its pause menu.
class PauseInStory : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // The settings are global, so a volume changed by an earlier test would otherwise shift
        // the starting point of the volume test.
        SystemSettingz::reset();
        ASSERT_NE(scenes->load("prologue-gate"), nullptr);
        step(90);  // the opening fade and the first line
        pause = find<PauseMenu>("PauseMenu");
        ASSERT_NE(pause, nullptr);
    }
    AVGSystem& story() { return *ManyAvgManager::active()->GetBigAvg(); }
    std::string shownLine() { return story().textScript().Script; }
    GlobalLight& light() { return *GlobalLight::active(); }

    PauseMenu* pause = nullptr;
};

TEST_F(PauseInStory, EscapeStopsTheStoryAndTheClockAndTheClosingKeyNeverReachesTheStory) {
    // A copy of the text, not a reference, so it still holds the old line when the story has moved
    // on.
    std::string line = shownLine();
    ASSERT_FALSE(line.empty());
    tap("escape");
    ASSERT_TRUE(pause->isOpen());
    EXPECT_FALSE(GameSystem::active()->playing);
    EXPECT_FALSE(story().isActiveAndEnabled());
    tap("space");  // the dialogue's confirm: the story stays on its line
    tap("return");  // the menu's confirm: resume
    EXPECT_FALSE(pause->isOpen());
    EXPECT_EQ(shownLine(), line) << "Enter closed the menu and did not also advance the line";
    // The story and the clock start again only some frames after the menu closes. That delay keeps
    // the closing key from being read as a confirm by the story.
    step(2);
    EXPECT_TRUE(story().isActiveAndEnabled());
    EXPECT_TRUE(GameSystem::active()->playing);
    step(40);
    tap("space");
    step(40);
    tap("space");
    // Shows that the story does react to its confirm key once resumed; without this, the unchanged
    // line above could also come from a story that is stuck.
    EXPECT_NE(shownLine(), line);
}

TEST_F(PauseInStory, BrightnessKeepsTheAuthoredLightUntilChosenAndIsStoredPerChapter) {
    const std::string key = GameSystem::active()->getEpSaveLoadString();
    EXPECT_EQ(key, "system-brightness-light-ep-1");
    EXPECT_FLOAT_EQ(light().intensity, 1.0f) << "a chapter never set keeps its light, not black";
    tap("escape");
    tap("down");
    tap("return");  // brightness
    EXPECT_EQ(pause->state, PauseMenu::State::brightness);
    tap("left");
    tap("left");
    // Two presses take the light from 1.0 to 0.8, so each step is 0.1. The tolerance allows for
    // the rounding of repeated float steps.
    EXPECT_NEAR(light().intensity, 0.8f, 1e-4f);
    tap("escape");  // back to the menu's first page, not the game
    EXPECT_EQ(pause->state, PauseMenu::State::first);
    EXPECT_TRUE(pause->isOpen());
    tap("escape");
    EXPECT_FALSE(pause->isOpen());
    EXPECT_NEAR(f::LoadFloat(key), 0.8f, 1e-4f);

    // The next visit of the chapter starts at the chosen brightness.
    ASSERT_NE(scenes->load("prologue-gate"), nullptr);
    step(90);
    // The light is looked up again because the chapter was loaded anew; the value must come from
    // the stored number and not from the object changed before.
    EXPECT_NEAR(GlobalLight::active()->intensity, 0.8f, 1e-4f);
}

TEST_F(PauseInStory, VolumeIsTheOneMasterVolume) {
    tap("escape");
    tap("down");
    tap("down");
    tap("return");  // volume
    EXPECT_EQ(pause->state, PauseMenu::State::volumeMenu);
    tap("right");
    EXPECT_NEAR(f::LoadFloat("SystemSettingz.Volume"), 0.55f, 1e-4f);
    // The stored preference and the settings in memory must agree after a single press, without
    // the menu being closed first.
    EXPECT_NEAR(SystemSettingz::get().Volume, 0.55f, 1e-4f);
}

TEST_F(PauseInStory, AStoryCanForbidThePauseAndTheEscapeButtonStepsAside) {
    step(30);
    EXPECT_EQ(pause->escIndexManager->Index, 0);
    GameSystem::hooks().setCanEscPause(false);
    step();
    // Index 1 is the button's place while pausing is forbidden, 0 its normal place. It follows the
    // hook one frame later, hence the step.
    EXPECT_EQ(pause->escIndexManager->Index, 1);
    tap("escape");
    EXPECT_FALSE(pause->isOpen());
    // The same key now opens the menu, so the earlier refusal came from the hook and not from a
    // lost key press.
    GameSystem::hooks().setCanEscPause(true);
    tap("escape");
    EXPECT_TRUE(pause->isOpen());
}

TEST_F(PauseInStory, YesTwiceReturnsToTheStartMenuOnce) {
    tap("escape");
    for (int i = 0; i < 3; ++i) tap("down");
    tap("return");  // the question, on no
    EXPECT_EQ(pause->state, PauseMenu::State::gameMenu);
    tap("left");
    int menus = 0;
    // Adds 1 for each load of the start menu and 0 for other scenes, so a second request that got
    // through would give 2. The lambda holds a reference to the local counter, so it must be
    // removed before the test returns.
    uint64_t listener = scenes->addSceneLoadedListener([&](hm::Scene& loaded) { menus += loaded.name() == "menu"; });
    tap("return");
    pause->quitGame();  // a second yes while the first is under way
    step(120);
    EXPECT_EQ(activeScene(), "menu");
    EXPECT_EQ(menus, 1);
    scenes->removeSceneLoadedListener(listener);
}

}  // namespace
}  // namespace game::test
