/*
 * Checks the slot chooser when it is opened from inside a level instead of from the title. The
 * fixture builds the menu by hand and leaves it switched off, so a test opens it with
 * setActive(true). Hooks stand in for the level and write their calls into one vector, which shows
 * both what was called and in which order. Closing runs from Escape through the grid to the fade,
 * and the chooser is switched off, with the level restored, only once the fade is black. The
 * parameter says whether a level exists, and a separate test opens a chooser without hooks or a
 * fade.
 */
#include "game/menus/slots/choose_block_to_start.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/graphics.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/slots/save_block.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// A level's slot chooser: the handle and the chooser on one object, the grid (going back by switching
// that object off) below it with two tiles.
class InLevelChooser : public MenuWorld, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        w.world.setActiveScene(w.world.createScene("level"));
        hm::World::Construction construction(w.world);
        chooser = &w.world.createObject("chooser");
        // Off before any component is added, so nothing opens until a test switches it on with
        // every reference filled in.
        chooser->setActive(false);
        auto* handle = chooser->addComponent<MainMenuHandle>();
        auto* open = chooser->addComponent<ChooseBlockToStart>();
        hm::GameObject& black = w.world.createObject("TurnBlack", chooser);
        overlay = black.addComponent<hm::ui::UIImage>();
        // Starts fully transparent, so any alpha seen later comes from the fade.
        overlay->color = {0, 0, 0, 0};
        auto* fade = black.addComponent<hm::anim::Animator>();
        fade->controllerPath = "menus/turn.controller.json";
        // Unscaled time keeps the fade moving even if the time scale is zero.
        fade->updateMode = hm::anim::UpdateMode::UnscaledTime;
        handle->animator = hm::Handle<hm::anim::Animator>(fade);
        hm::GameObject& area = w.world.createObject("grid", chooser);
        grid = area.addComponent<MainMenu_Continue>();
        grid->aMainMenuHandle = hm::Handle<MainMenuHandle>(handle);
        grid->backDoing = MainMenu_Continue::BackDoing::goBackScene;
        // Two tiles are enough to show an empty slot beside a saved one and to have somewhere to
        // move the highlight.
        for (int i = 0; i < 2; ++i) {
            hm::GameObject& tileObject = w.world.createObject("tile", &area);
            auto* tile = tileObject.addComponent<SaveBlock>();
            tile->Index = i;
            tile->mainMenu_Continue = hm::Handle<MainMenu_Continue>(grid);
            // Only the chapter text is wired up; the tests here read nothing else from a tile.
            tile->ChapterText = hm::Handle<hm::ui::UIText>(tileObject.addComponent<hm::ui::UIText>());
            grid->SaveBlockz.emplace_back(tile);
        }
        open->continueMenu = hm::Handle<MainMenu_Continue>(grid);

        auto& hooks = ChooseBlockToStart::hooks();
        // GetParam is static in gtest, so this lambda needs no capture. The others capture the
        // fixture to reach calls.
        hooks.levelExists = [] { return GetParam(); };
        hooks.setLevelInterfaceEnabled = [this](bool on) {
            calls.push_back(on ? "interface on" : "interface off");
        };
        hooks.stopPlayers = [this] { calls.push_back("players stop"); };
        hooks.setPlayersNormal = [this] { calls.push_back("players normal"); };
    }

    hm::GameObject* chooser = nullptr;
    hm::ui::UIImage* overlay = nullptr;
    MainMenu_Continue* grid = nullptr;
    std::vector<std::string> calls;
};

TEST_P(InLevelChooser, OpeningStopsTheLevelAndClosingGivesItBackOnlyWhileALevelExists) {
    // Slot 1 is saved at chapter 2 and slot 0 stays empty, so the two tiles must show different
    // texts.
    saveSlot(1, "gate", 2, "saved");
    step();
    EXPECT_TRUE(calls.empty());

    chooser->setActive(true);
    // The calls arrive within setActive, before any frame is stepped. They are the same for both
    // parameter values: opening does not depend on levelExists.
    EXPECT_EQ(calls, (std::vector<std::string>{"interface off", "players stop"}));
    EXPECT_TRUE(grid->isActiveAndEnabled());
    EXPECT_EQ(grid->SaveBlockz[0]->ChapterText->text, "無");
    EXPECT_EQ(grid->SaveBlockz[1]->ChapterText->text, "第一章　東翼");

    step();
    // Forgets the opening calls, so that what follows is caused by closing alone.
    calls.clear();
    tap("escape");
    step(10);
    EXPECT_TRUE(chooser->activeSelf()) << "the menu stays until the turn is black";
    EXPECT_TRUE(calls.empty());
    step(30);
    EXPECT_FALSE(chooser->activeSelf()) << "going back switches the handle's object off";
    // The overlay stays black after the menu has closed, which is why opening it again has to
    // clear it.
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    std::vector<std::string> restored{"interface on", "players normal"};
    // With no level present the menu still closes, but nothing is given back.
    EXPECT_EQ(calls, GetParam() ? restored : std::vector<std::string>{});

    chooser->setActive(true);  // opened again later in the level: clear, and listening
    step(2);
    // Without this clearing, the second opening would show a black screen over a working menu.
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    tap("right");
    EXPECT_EQ(grid->Index, 1);
}

// Bool() runs the test with false and true, and the generator names the runs Absent and Present.
INSTANTIATE_TEST_SUITE_P(LevelManager, InLevelChooser, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

TEST_F(MenuWorld, TheChooserWithNoHooksFilledOnlyShowsTheMenu) {
    w.world.setActiveScene(w.world.createScene("level"));
    hm::GameObject* chooser = nullptr;
    hm::GameObject* area = nullptr;
    {
        hm::World::Construction construction(w.world);
        chooser = &w.world.createObject("chooser");
        chooser->setActive(false);
        area = &w.world.createObject("grid", chooser);
        // The grid is switched off separately from its parent, so seeing it active later proves
        // that the chooser turned it on.
        area->setActive(false);
        auto* grid = area->addComponent<MainMenu_Continue>();
        chooser->addComponent<ChooseBlockToStart>()->continueMenu = hm::Handle<MainMenu_Continue>(grid);
    }
    chooser->setActive(true);
    EXPECT_TRUE(area->activeInHierarchy());
    chooser->setActive(false);
    // This follows from the parent being off, whatever the grid's own flag says.
    EXPECT_FALSE(area->activeInHierarchy());
}

}  // namespace
}  // namespace game::test
