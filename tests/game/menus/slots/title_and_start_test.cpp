/*
 * Follows the player from the title into the start panel, the slot grid and the settings, and back
 * again. The fixture loads the scene and keeps pointers to the title and the start panel, while
 * shown() reports which of the four panels are on. Several tests step many frames after a tap,
 * because a key acting twice would show up only later, as a scene load.
 */
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "game/menus/slots/main_menu_first.h"
#include "game/menus/slots/main_menu_start.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

class TitleMenu : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        ASSERT_NE(scenes->load("MainMenu"), nullptr);
        step(2);
        title = find<MainMenu_First>("Title");
        start = find<MainMenu_Start>("StartPanel");
        ASSERT_TRUE(title && start);
    }
    // Which of the handle's panels are shown, as their names.
    std::string shown() {
        std::string names;
        // Names are joined in this fixed order, so two open panels would read as "Title
        // StartPanel". Comparing with a single name therefore also proves that the other three are
        // hidden.
        for (const char* panel : {"Title", "StartPanel", "ContinueArea", "Options"}) {
            if (findObject(panel)->activeSelf()) names += std::string(names.empty() ? "" : " ") + panel;
        }
        return names;
    }
    // Finds the child that displays the current choice and returns its sprite, or null if there is
    // none. Tests compare pointers, so the picture must be the very one listed for that choice.
    const hm::render::Sprite* shower(hm::Behaviour& panel) {
        for (hm::GameObject* child : panel.gameObject().children()) {
            if (child->name() == "Choices") return child->getComponent<hm::ui::UIImage>()->sprite.get();
        }
        return nullptr;
    }

    MainMenu_First* title = nullptr;
    MainMenu_Start* start = nullptr;
};

TEST_F(TitleMenu, ChoicesStopAtTheEndsAndThePictureFollows) {
    EXPECT_EQ(shown(), "Title");
    tap("up");
    EXPECT_EQ(title->TitleChooseIndex, 0);
    tap("down");
    tap("s");
    tap("down");
    // Three steps down from 0 end at 2, the last choice.
    EXPECT_EQ(title->TitleChooseIndex, 2);
    EXPECT_EQ(shower(*title), title->Choosez[2].get());
    tap("w");
    EXPECT_EQ(shower(*title), title->Choosez[1].get());
}

TEST_F(TitleMenu, TheKeyThatOpensAPanelDoesNotAlsoChooseInIt) {
    // Slot 0 has to be loadable; on an empty slot a key that acted twice would go unnoticed.
    saveSlot(0, "gate", 1, "saved");
    tap("return");
    EXPECT_EQ(shown(), "StartPanel");
    EXPECT_TRUE(scenes->pendingLoads().empty()) << "the start panel's first choice must wait for its own key";
    // Needed only once: after Escape the start panel still has its one-player entry chosen, so the
    // second round begins with return.
    tap("down");
    // Shown a second time the grid has long started, and its frame step follows the start panel's.
    for (int round = 0; round < 2; ++round) {
        tap("return");
        EXPECT_EQ(shown(), "ContinueArea");
        // Long enough for the turn to black and a load, had the opening key also picked the first
        // tile.
        step(60);
        EXPECT_EQ(activeScene(), "MainMenu") << "round " << round;
        tap("escape");
    }
}

TEST_F(TitleMenu, StartPanelBackAndOptionsEscapeReturnToTheTitle) {
    tap("return");
    // Moves from entry 0 to entry 3, the panel's way back.
    for (int i = 0; i < 3; ++i) tap("down");
    tap("return");
    EXPECT_EQ(shown(), "Title");

    // The title still has its first choice selected, so one step down reaches the settings.
    tap("down");
    tap("return");
    EXPECT_EQ(shown(), "Options");
    tap("escape");
    EXPECT_EQ(shown(), "Title");
}

TEST_F(TitleMenu, QuitGoesThroughTheGamesQuit) {
    hm::test::LogCapture log;
    tap("down");
    tap("down");
    tap("e");
    EXPECT_TRUE(log.contains("遊戲關閉"));
    EXPECT_TRUE(hm::platform::Application::quitRequested());
}

TEST_F(TitleMenu, NewGameAtTheDoorChoiceTurnsBlackThenStartsWithoutASlot) {
    // Leaves a stale mode in the table and chapter 5 under index -1, so that the checks below can
    // tell a real reset from values that were never set.
    DataCenter::setOrAddValueForFloatTable("GameManager.mode", 1);
    SaveSystem(-1).setChapter(5);
    hm::test::LogCapture log;
    tap("return");
    tap("return");
    step(10);
    EXPECT_FALSE(log.contains("純開始"));
    step(30);
    EXPECT_TRUE(log.contains("純開始")) << "the door choice starts with the tables empty, the mode too";
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.find("GameManager.mode"), nullptr);
    // -1 stands for a game that belongs to no slot.
    EXPECT_EQ(GameManagerState::NowSaveBlockIndex, -1);
    EXPECT_EQ(SaveSystem(-1).LoadChapter(), 1);
    step(5);
    EXPECT_EQ(activeScene(), "prologue-gate") << "the gate is where the door is chosen";
}

}  // namespace
}  // namespace game::test
