/*
 * Plays the slot grid in the real menu scene, mostly key by key. A test first writes the slots it
 * needs, then loads the scene with openMenu, adjusts the grid's type or the global game state if
 * required, and only then calls openGrid, because the grid settles its mode and tile texts when it
 * is shown. One-player tiles map to slots from 0 and two-player tiles to slots from 10. Loading a
 * slot or starting a new game waits for the screen to turn black, so tests step about 40 frames
 * before checking the outcome.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/graphics.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/slots/save_block.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// The slot menus scene as the player meets it, driven key by key.
class SlotGrid : public MenuWorld {
  protected:
    void openMenu() {
        ASSERT_NE(scenes->load("MainMenu"), nullptr);
        step(2);
        // The grid is still hidden behind the title here; the pointer is taken early so that tests
        // can set its type before it opens.
        grid = find<MainMenu_Continue>("ContinueArea");
        ASSERT_NE(grid, nullptr);
    }
    // Title "開始", then the start panel's choice (1 one player, 2 two players).
    void openGrid(int startChoice) {
        tap("return");
        // The start panel opens on entry 0, which is neither grid, so the number of taps equals
        // the entry wanted.
        for (int i = 0; i < startChoice; ++i) tap("down");
        tap("return");
        ASSERT_TRUE(grid->isActiveAndEnabled());
    }
    // at() throws on an index outside the grid instead of reading past the end.
    SaveBlock& tile(int index) { return *grid->SaveBlockz.at(index); }
    // The alpha of the overlay: 0 is clear and 1 is fully black.
    float blackness() { return find<hm::ui::UIImage>("TurnBlack")->color.a; }

    MainMenu_Continue* grid = nullptr;
};

TEST_F(SlotGrid, TheSceneLoadsWithoutAContentError) {
    // Capturing starts before the load, so that messages written while the scene is being built
    // are included.
    hm::test::LogCapture log;
    openMenu();
    for (const std::string& line : log.lines()) {
        // Any logged line that names the scene file or a path under menus/ counts as a failure;
        // unrelated messages are ignored.
        EXPECT_EQ(line.find("MainMenu.json"), std::string::npos) << line;
        EXPECT_EQ(line.find("menus/"), std::string::npos) << line;
    }
    EXPECT_EQ(grid->SaveBlockz.size(), 6u);
    EXPECT_EQ(grid->LineCount, 3);
}

// A key to tap and the tile index expected afterwards.
struct Move {
    std::string key;
    int to;
};

TEST_F(SlotGrid, KeysMoveTheHighlightWithinSixTilesOfThreePerRow) {
    openMenu();
    openGrid(1);
    // One walk from tile 0; each step starts where the last one ended.
    for (const Move& m : {Move{"left", 0}, Move{"down", 3}, Move{"right", 4}, Move{"down", 5},
                          Move{"right", 5}, Move{"up", 2}, Move{"right", 3}, Move{"w", 0}, Move{"up", 0},
                          Move{"d", 1}, Move{"s", 4}, Move{"a", 3}}) {
        // The moves work on the index, not on columns. Down from 4 would be 7, so it stops at the
        // last tile, 5. Right from 2 runs on into the next row at 3, while up from 0 and right
        // from 5 stay put.
        tap(m.key);
        EXPECT_EQ(grid->Index, m.to) << m.key;
        // Checks all six tiles, so a highlight left behind on the previous tile fails as well.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(tile(i).SelectBox->activeSelf(), i == m.to)
                << m.key << " to " << m.to << ", tile " << i;
        }
    }
}

TEST_F(SlotGrid, TwoPlayerGridShowsNumbersFromOneButReadsSlotsFromTen) {
    saveSlot(0, "gate", 1, "one-player");
    saveSlot(10, "gate", 2, "two-player");
    openMenu();
    openGrid(2);
    EXPECT_EQ(grid->mode, GameManagerState::Mode::twoPlayer);
    EXPECT_EQ(tile(0).SaveBlockNumberText->text, "儲存格1");
    EXPECT_EQ(tile(0).ChapterText->text, "第一章　東翼");
    EXPECT_EQ(tile(1).SaveBlockNumberText->text, "儲存格2");
    EXPECT_EQ(tile(1).ChapterText->text, "無");

    // The start panel comes back with its second entry still chosen, so a single step up reaches
    // the one-player entry.
    tap("escape");  // back to the start panel, then the one-player grid shows slot 0
    tap("up");
    tap("return");
    EXPECT_EQ(grid->mode, GameManagerState::Mode::onePlayer);
    EXPECT_EQ(tile(0).ChapterText->text, "序章　大門");
}

TEST_F(SlotGrid, ChooseToNewGameWithTwoPlayerModeOpensATwoPlayerGridWhateverWasChosen) {
    saveSlot(10, "gate", 2, "two-player");
    openMenu();
    // In this state the grid takes its mode from the table, where 1 means two players, instead of
    // from the entry chosen. Both must be set before the grid opens.
    GameFlow::state = GameFlow::State::chooseToNewGame;
    DataCenter::setOrAddValueForFloatTable("GameManager.mode", 1);
    openGrid(1);
    EXPECT_EQ(grid->mode, GameManagerState::Mode::twoPlayer);
    EXPECT_EQ(tile(0).ChapterText->text, "第一章　東翼");
}

TEST_F(SlotGrid, ContinueOnAnEmptySlotDoesNothing) {
    openMenu();
    openGrid(1);
    tap("return");
    // Longer than the 40 frames in which a real load finishes, so a delayed one would be noticed.
    step(60);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_TRUE(scenes->pendingLoads().empty());
    EXPECT_FLOAT_EQ(blackness(), 0.0f);
    tap("right");  // still listening
    EXPECT_EQ(grid->Index, 1);
}

TEST_F(SlotGrid, ASlotThatDoesNotReadBackLeavesTheGridUsable) {
    saveSlot(0, "attic", 1, "never-built");  // a scene this build does not have
    openMenu();
    openGrid(1);
    tap("return");
    step(40);
    EXPECT_EQ(activeScene(), "MainMenu");
    // The overlay has to be clear again, or the player would be left with a usable grid behind a
    // black screen.
    EXPECT_FLOAT_EQ(blackness(), 0.0f);
    tap("right");
    EXPECT_EQ(grid->Index, 1);
}

TEST_F(SlotGrid, NewGameOnAnEmptySlotStartsAtOnceAndOnAUsedOneAsksFirst) {
    saveSlot(1, "gate", 2, "kept-until-confirmed");
    openMenu();
    // Set before the grid opens; the same tiles then start games instead of loading them.
    grid->aType = MainMenu_Continue::Type::StartNewGame;
    openGrid(1);
    hm::GameObject& confirm = *grid->CheckOverridePanel;

    tap("right");
    tap("return");
    EXPECT_TRUE(confirm.activeSelf());
    tap("escape");
    EXPECT_FALSE(confirm.activeSelf());
    EXPECT_TRUE(grid->isActiveAndEnabled()) << "escape closes only the question";
    // Still chapter 2, so neither asking nor backing out has touched the saved game.
    EXPECT_EQ(SaveSystem(1).LoadChapter(), 2);

    // The first tap asks again and the second confirms.
    tap("return");
    tap("return");
    step(40);
    EXPECT_EQ(GameFlow::state, GameFlow::State::game);
    EXPECT_EQ(GameManagerState::NowSaveBlockIndex, 1);
    // The old save was at chapter 2, so 1 shows that the new game has replaced it.
    EXPECT_EQ(SaveSystem(1).LoadChapter(), 1);
}

TEST_F(SlotGrid, NewGameOnAnEmptySlotNeedsNoConfirmationAndBeginsAtTheGate) {
    openMenu();
    grid->aType = MainMenu_Continue::Type::StartNewGame;
    openGrid(1);
    hm::test::LogCapture log;
    // Left on tile 0 does nothing, d moves to tile 1, and e confirms like return, so the game
    // starts in slot 1.
    tap("left");
    tap("d");
    tap("e");
    EXPECT_FALSE(grid->CheckOverridePanel->activeSelf());
    step(10);
    EXPECT_EQ(GameFlow::state, GameFlow::State::title) << "the new game waits for the turn to black";
    step(30);
    EXPECT_EQ(GameFlow::state, GameFlow::State::game);
    EXPECT_EQ(SaveSystem(1).LoadChapter(), 1);
    EXPECT_TRUE(log.contains("進入了新的場景[prologue-gate]"));
}

// A new game takes the mode of the grid it was started from, so a two-player game has two players.
TEST_F(SlotGrid, ANewGameKeepsTheGridsModeForItsLevels) {
    // Each entry holds the start panel choice, the slot its first tile stands for, and the mode
    // value the new game must store: 0 for one player and 1 for two.
    for (auto [panelEntry, slot, mode] : {std::tuple{1, 0, 0.0f}, std::tuple{2, 10, 1.0f}}) {
        SCOPED_TRACE(panelEntry);
        openMenu();
        grid->aType = MainMenu_Continue::Type::StartNewGame;
        // Stores the opposite mode first. In the first round the table holds 1 and must end at 0,
        // so the check passes only if the new game writes the mode itself.
        DataCenter::setOrAddValueForFloatTable("GameManager.mode", 1 - mode);
        openGrid(panelEntry);
        tap("e");
        step(40);
        EXPECT_EQ(GameManagerState::NowSaveBlockIndex, slot);
        const float* stored = DataCenter::GlobalDataFloatTable.find("GameManager.mode");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, mode);
    }
}

TEST_F(SlotGrid, EscapeGoesBackToTheStartPanelAndTheTitleState) {
    openMenu();
    // A state other than title, so that the change made by going back is visible.
    GameFlow::state = GameFlow::State::chooseToNewGame;
    openGrid(1);
    tap("escape");
    EXPECT_EQ(GameFlow::state, GameFlow::State::title);
    EXPECT_FALSE(grid->gameObject().activeSelf());
    EXPECT_TRUE(findObject("StartPanel")->activeSelf());
}

// Two keys in one frame: only the first acts.
void pressTogether(hm::input::Input& input, hm::test::ManualWorld& w, const std::vector<std::string>& keys) {
    // All keys go down before the frame runs, so the menus see them together. The names must be
    // ones buttonIndex knows, since its result is dereferenced directly.
    for (const auto& key : keys) input.press(*hm::input::buttonIndex(key));
    w.step();
    // Released with a frame of their own, so that a later tap of the same key counts as a new
    // press.
    for (const auto& key : keys) input.release(*hm::input::buttonIndex(key));
    w.step();
}

TEST_F(SlotGrid, OneActionAFrameTheQuestionIsNeverAnsweredByTheEnterThatAskedIt) {
    saveSlot(1, "gate", 2, "old-game");
    openMenu();
    grid->aType = MainMenu_Continue::Type::StartNewGame;
    openGrid(1);
    tap("right");
    pressTogether(*input, w, {"return", "escape"});
    EXPECT_TRUE(grid->CheckOverridePanel->activeSelf()) << "the question shows and Escape did not back out";
    EXPECT_TRUE(grid->isActiveAndEnabled());
    EXPECT_EQ(GameFlow::state, GameFlow::State::title);
    // The slot still exists, so the Enter that raised the question did not also confirm it.
    EXPECT_TRUE(SaveSystem(1).IsExit());

    // Continue: an Escape with the Enter that began loading a slot cannot undo the load.
    tap("escape");
    grid->aType = MainMenu_Continue::Type::Continue;
    pressTogether(*input, w, {"return", "escape"});
    EXPECT_TRUE(grid->gameObject().activeSelf());
    step(40);
    EXPECT_EQ(activeScene(), "gate");
}

TEST_F(SlotGrid, AConfirmedNewGameEmptiesTheOldSlotAtOnce) {
    hm::render::Image picture = solidImage(4, 4, {9, 9, 9, 255});
    // Saved with a picture so that the removal of the image file can be checked too.
    saveSlot(1, "gate", 2, "old-game", &picture);
    ASSERT_TRUE(std::filesystem::exists(SaveSystem(1).screenFile()));
    openMenu();
    grid->aType = MainMenu_Continue::Type::StartNewGame;
    openGrid(1);
    tap("right");
    tap("return");
    tap("return");  // overwrite
    // Before the turn has even finished: nothing of the old game is left to load.
    EXPECT_FALSE(SaveSystem(1).IsExit());
    EXPECT_FALSE(f::isExist(SaveSystem(1).WithIndexName("player-scene-name")));
    EXPECT_FALSE(f::isExist(SaveSystem(1).WithIndexName("global-data-bool-table-0-key")));
    EXPECT_FALSE(std::filesystem::exists(SaveSystem(1).screenFile()));
    step(40);
    EXPECT_EQ(SaveSystem(1).LoadChapter(), 1);
    // The old game's flag must not carry over into the new game's tables.
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.find("old-game"), nullptr);
}

TEST_F(SlotGrid, AModeFromTheTablesThatIsNoModeStillNamesRealSlots) {
    saveSlot(10, "gate", 2, "two-player");
    openMenu();
    GameFlow::state = GameFlow::State::chooseToNewGame;
    // Neither 0 nor 1. It is treated as two players, so the first tile reads slot 10 and not some
    // slot worked out from 7.
    DataCenter::setOrAddValueForFloatTable("GameManager.mode", 7);
    openGrid(1);
    EXPECT_EQ(grid->mode, GameManagerState::Mode::twoPlayer);
    EXPECT_EQ(tile(0).ChapterText->text, "第一章　東翼");
}

TEST_F(SlotGrid, TheMouseChoosesATile) {
    saveSlot(2, "gate", 1, "third");
    openMenu();
    openGrid(1);
    glm::vec4 r = MenuPointer::screenRect(tile(2).gameObject());
    // Aims at the middle of the tile. The rectangle counts y upwards while the mouse counts from
    // the top of a 720-pixel window: a tile at (100, 200) sized 80 by 40 has its centre at (140,
    // 220), so the mouse goes to (140, 500).
    input->moveMouse({r.x + r.z / 2, 720 - (r.y + r.w / 2)});
    step();
    // Hovering alone moves the highlight; the click then acts on the highlighted tile.
    EXPECT_EQ(grid->Index, 2);
    tap("mouse 0");
    step(40);
    EXPECT_EQ(activeScene(), "gate");
    EXPECT_EQ(GameManagerState::NowSaveBlockIndex, 2);
}

}  // namespace
}  // namespace game::test
