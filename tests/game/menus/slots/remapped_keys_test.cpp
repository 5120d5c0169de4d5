// The slot menus scene played headless with the first player's keys remapped: the menus follow the
// binding table, and the keys they gave up do nothing.
#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "game/foundation/input/action_bindings.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/slots/main_menu_first.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

class RemappedMenus : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        ActionBindings& table = ActionBindings::current();
        table.set(0, InputAction::Confirm, {Binding::button("f")});
        table.set(0, InputAction::Down, {Binding::button("k"), Binding::axis("lefty", 1)});
        table.set(0, InputAction::Cancel, {Binding::button("backspace")});
    }
    void TearDown() override {
        ActionBindings::current().resetToDefaults();
        MenuWorld::TearDown();
    }
};

TEST_F(RemappedMenus, TheTitleAndTheSlotGridTakeTheRemappedKeysOnly) {
    ASSERT_NE(scenes->load("MainMenu"), nullptr);
    input->play(
        hm::input::parseInputScript("2 tap return\n"  // no longer a confirm
                                    "4 tap s\n"       // no longer down
                                    "8 tap f\n"       // title: 開始
                                    "12 tap k\n"      // start panel: 單人存檔
                                    "16 tap f\n",     // the slot grid
                                    "remapped"));
    step(6);
    auto* title = find<MainMenu_First>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(findObject("Title")->activeSelf());
    EXPECT_EQ(title->TitleChooseIndex, 0);
    step(14);
    auto* grid = find<MainMenu_Continue>("ContinueArea");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isActiveAndEnabled());
    EXPECT_EQ(grid->Index, 0);

    // The stick pushed down moves the highlight a row, and escape no longer backs out.
    input->setAxis("lefty", 1.0f);
    step(2);
    input->setAxis("lefty", 0.0f);
    step(2);
    EXPECT_EQ(grid->Index, grid->LineCount);
    tap("escape");
    EXPECT_TRUE(grid->isActiveAndEnabled());
    tap("backspace");
    EXPECT_FALSE(findObject("ContinueArea")->activeSelf());
}

}  // namespace
}  // namespace game::test
