/*
 * Plays a level through key presses and checks how its escape menu, settings panel and item list
 * take over the game state and hand it back. The fixture carries three items into the level, waits
 * until the level runs in the GameWorld state and keeps the interface and its escape menu for the
 * tests. Each test then sends keys and reads the shared GameManager state next to the panels' own
 * flags. Closing a menu takes effect in two stages: the panel goes at once, the state one frame
 * later.
 */
#include <gtest/gtest.h>

#include "game/level/game_manager.h"
#include "game/level/item_system.h"
#include "game/menus/pause/esc_menu.h"
#include "game/menus/pause/ui_handle.h"
#include "game/menus/settings/options.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// The first level, played with the player controller, with its escape menu and item list.
class LevelMenus : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // The items are set before the level loads, so it starts with them. The list is static and
        // outlives the scene, which is why TearDown empties it for the next test.
        ItemSystem::ManPlayerHasItemz = {"lamp", "office-key", "duty-roster"};
        ASSERT_NE(scenes->load("player-level"), nullptr);
        // Gives the level time to reach GameWorld, which the last assertion here confirms. A fatal
        // failure in SetUp keeps the test body from running, so the tests can use ui and menu
        // without checking them.
        step(120);
        ui = find<UIHandle>("LevelInterface");
        ASSERT_NE(ui, nullptr);
        menu = ui->EscapeMenu.get();
        ASSERT_EQ(GameManager::The()->aState, GameManager::State::GameWorld);
    }
    void TearDown() override {
        ItemSystem::ManPlayerHasItemz.clear();
        MenuWorld::TearDown();
    }
    GameManager::State state() { return GameManager::The()->aState; }

    UIHandle* ui = nullptr;
    ESCMenu* menu = nullptr;
};

TEST_F(LevelMenus, EscapeOpensAndClosesTheMenuOnceAFrameAndTheLevelGetsItsStateBack) {
    hm::test::LogCapture log;
    tap("escape");
    ASSERT_TRUE(menu->gameObject().activeSelf());
    EXPECT_EQ(state(), GameManager::State::EscapeMenu);
    EXPECT_TRUE(log.contains("GameWorld"));
    // The Escape that closes the menu is used up: the level's interface does not open it again.
    input->press(*hm::input::buttonIndex("escape"));
    step();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(state(), GameManager::State::EscapeMenu) << "the level waits a frame";
    input->release(*hm::input::buttonIndex("escape"));
    step();
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_EQ(state(), GameManager::State::GameWorld);
}

TEST_F(LevelMenus, TheMenuDoesNotOpenWhileThePlayerIsDying) {
    // The state is forced directly, which tests the refusal alone without having to kill the
    // player. Both dying states must refuse the key.
    for (auto dying : {GameManager::State::GameDie, GameManager::State::intoDie}) {
        GameManager::The()->aState = dying;
        tap("escape");
        EXPECT_FALSE(menu->gameObject().activeSelf());
    }
}

TEST_F(LevelMenus, SettingsOpenFromTheMenuAndEscapeLeadsBackToIt) {
    tap("escape");
    tap("down");
    tap("return");
    Options* options = find<Options>("OptionsPanel");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->gameObject().activeSelf());
    // The menu's inner object hides while the settings are open, but the game state remains
    // EscapeMenu. One Escape therefore returns to the menu and not to the level, with the choice
    // back on the first entry.
    EXPECT_FALSE(menu->MenuObject->activeSelf());
    tap("escape");
    EXPECT_FALSE(options->gameObject().activeSelf());
    EXPECT_TRUE(menu->MenuObject->activeSelf());
    EXPECT_EQ(menu->Index, 0);
    EXPECT_EQ(state(), GameManager::State::EscapeMenu);
}

TEST_F(LevelMenus, ReturnToTheTitleGoesToTheSlotMenusAndDropsTheCarriedObjects) {
    tap("escape");
    tap("down");
    tap("down");
    tap("return");
    // Leaves enough frames for the scene change to finish. The two lists checked below are static,
    // so anything left in them would reach the next game.
    step(120);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_TRUE(GameManagerState::CrossSceneObjectz.empty());
    EXPECT_TRUE(PlayerLists::players.empty());
}

TEST_F(LevelMenus, TheItemListShowsWhatIsCarriedAndItsChoiceStaysInside) {
    tap("i");
    ASSERT_EQ(state(), GameManager::State::ItemMenu);
    // The count is asserted before the boxes are indexed, since a shorter list would make the
    // reads below run past its end.
    ASSERT_EQ(ui->ItemBoxz.size(), 3u);
    EXPECT_EQ(ui->ItemBoxz[0]->name(), "Item-lamp");
    hm::GameObject* name = ui->ItemBoxz[1]->children()[2];
    EXPECT_EQ(name->getComponent<hm::ui::UIText>()->text, "辦公室鑰匙");
    // Five presses outnumber the three items, so the choice meets the end of the list. It must
    // finish on index 2, the last one, and five presses up must bring it back to 0.
    for (int i = 0; i < 5; ++i) tap("down");
    EXPECT_EQ(ui->ChooseIndex, 2);
    for (int i = 0; i < 5; ++i) tap("up");
    EXPECT_EQ(ui->ChooseIndex, 0);
    // The list shrinks under the choice: it is brought back inside.
    ui->ChooseIndex = 2;
    ItemSystem::ManPlayerHasItemz = {"lamp"};
    // Changing the carried items does not touch the list by itself here; Refresh reads them again.
    // With one item left, index 2 would point past the end and becomes 0.
    ui->Refresh();
    EXPECT_EQ(ui->ChooseIndex, 0);
    tap("i");
    // One more frame, because the state returns after the list has closed.
    step();
    EXPECT_EQ(state(), GameManager::State::GameWorld);
}

}  // namespace
}  // namespace game::test
