/*
 * Runs the shipped logo and start menu scenes, and follows the paths from there into the slot
 * menus and the levels. Page changes fade through black and refuse other requests meanwhile, so
 * tests use press(), which taps a key and waits for the fade, while a plain tap() is enough in the
 * slot menus. What the menu shows depends on stored values such as playCount, ep and the language,
 * so these are written before openMenu(). The fixture also clears the static entry points and
 * flags that would otherwise leak from one test into the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/audio/audio_system.h"
#include "game/level/game_flow.h"
#include "game/menus/common/menu_list.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/menus/start/card_panel.h"
#include "game/menus/start/logo.h"
#include "game/menus/start/start_menu.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// The logo and the start menu as shipped, driven by keys and by a game controller.
class StartMenuScene : public MenuWorld {
  protected:
    void SetUp() override {
        MenuWorld::SetUp();
        w.world.setDeterministic(true);
        ::setenv("LANGUAGE", "zh_TW", 1);
        // With no fetch set, the logo has no cloud copy to wait for.
        LOGO::cloudFetch() = nullptr;
        SystemSettingz::reset();
    }
    void TearDown() override {
        ::unsetenv("LANGUAGE");
        LOGO::cloudFetch() = nullptr;
        // These are static and survive the scene, so a later test would otherwise enter the menus
        // by this test's route.
        MainMenuHandle::entry.reset();
        GameFlow::openEPChoose = false;
        MenuWorld::TearDown();
    }
    // Loads the start menu and lets its opening fade clear.
    StartMenu& openMenu() {
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_NE(scenes->load("menu"), nullptr);
        settle();
        StartMenu* menu = find<StartMenu>("StartMenu");
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Steps until no fade runs (at most two seconds).
    void settle() {
        for (int i = 0; i < 120; ++i) {
            step();
            StartMenu* menu = StartMenu::active.get();
            // At least four frames always run, so that a fade or scene change just requested can
            // begin before a blackStep of 0 is taken to mean it is over. While scenes change there
            // may be no active menu, and stepping simply goes on.
            if (menu && menu->blackStep == 0 && i > 2) return;
        }
    }
    void press(const std::string& key) {
        tap(key);
        settle();
    }
    std::string page() {
        // An empty name means that no menu is active or that no page is shown.
        hm::GameObject* shown = StartMenu::active ? StartMenu::active->shownPage() : nullptr;
        return shown ? shown->name() : "";
    }
    std::string currentItem() {
        hm::GameObject* shown = StartMenu::active ? StartMenu::active->shownPage() : nullptr;
        // Takes the first list found under the shown page. Each missing link, from menu to item,
        // yields an empty string instead of a crash.
        MenuList* list = shown ? shown->getComponentInChildren<MenuList>() : nullptr;
        MenuItem* item = list ? list->current() : nullptr;
        return item ? item->name() : "";
    }
};

TEST_F(StartMenuScene, TheLogoGivesWayToTheMenuOnceItHasPlayedOrAfterItsTimeOut) {
    hm::test::LogCapture log;
    ASSERT_NE(scenes->load("logo"), nullptr);
    step(60);
    EXPECT_EQ(activeScene(), "logo");
    // 260 frames in all are enough for the logo to finish without its time-out.
    step(200);
    EXPECT_EQ(activeScene(), "menu");
    EXPECT_TRUE(log.contains("第一準備完成"));
    EXPECT_TRUE(log.contains("第二準備完成"));
    EXPECT_FALSE(log.contains("強制到menu"));

    // A cloud copy that never answers holds the menu back only until the time-out.
    LOGO::cloudFetch() = [](std::function<void()>) {};
    ASSERT_NE(scenes->load("logo"), nullptr);
    // Well past the 260 frames that sufficed above, so the pending fetch alone is holding the
    // logo.
    step(400);
    EXPECT_EQ(activeScene(), "logo");
    // Fifteen seconds at 60 frames each, on top of the 400 already run, so the limit has surely
    // passed.
    step(15 * 60);
    EXPECT_EQ(activeScene(), "menu");
    EXPECT_TRUE(log.contains("超過15秒，強制到menu"));
}

TEST_F(StartMenuScene, TheLogoAppliesTheStoredVolumeAndLanguage) {
    // Loopback output lets the volume be checked without a sound device.
    auto& audio = w.world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback);
    f::SaveFloat("SystemSettingz.Volume", 0.3f);
    f::SaveInt(LanguageSystem::kIndexKey, 10);
    ASSERT_NE(scenes->load("logo"), nullptr);
    // One frame is enough: both settings are applied as the logo starts, not when it ends.
    step();
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.3f);
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 10);
}

TEST_F(StartMenuScene, FirstLaunchTakesTheDeviceLanguageAndTheSecondCountsAndOpensTheTitle) {
    // No playCount is stored, which is what makes this a first launch.
    f::SaveFloat("ep", 0);
    openMenu();
    EXPECT_EQ(page(), "LanguagePanel");
    // 41 is Traditional Chinese, taken from the zh_TW that the fixture puts in the environment.
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 41);
    EXPECT_EQ(f::LoadInt(LanguageSystem::kIndexKey), 41);
    EXPECT_EQ(f::LoadString(LanguageSystem::kNameKey), "ChineseTraditional");
    EXPECT_EQ(f::LoadInt("playCount"), 1);
    // On a first launch the language page has to be confirmed, so it offers OK instead of a way
    // back.
    EXPECT_TRUE(findObject("lang-ok")->activeSelf());
    EXPECT_FALSE(findObject("lang-back")->activeSelf());
    EXPECT_EQ(currentItem(), "lang-zh");
    EXPECT_TRUE(findObject("lang-zh-mark")->activeSelf());
    // ep 0 with minEp 1: 1 in the table and in the store.
    EXPECT_EQ(*DataCenter::GlobalDataFloatTable.find("ep"), 1.0f);
    EXPECT_EQ(f::LoadFloat("ep"), 1.0f);

    press("down");  // English, chosen: the menu's words change at once
    press("return");
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 10);
    EXPECT_EQ(f::LoadInt(LanguageSystem::kIndexKey), 10);
    EXPECT_TRUE(findObject("lang-en-mark")->activeSelf());
    press("down");
    press("return");  // OK
    EXPECT_EQ(page(), "First");
    EXPECT_EQ(find<MenuItem>("title-0")->label->text, "New Game");

    // With playCount already at 1, the second opening skips the language page and keeps the stored
    // choice.
    openMenu();
    EXPECT_EQ(page(), "First");
    EXPECT_EQ(f::LoadInt("playCount"), 2);
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 10);
    // The count stops here: opening the menu again does not raise it to 10001.
    f::SaveInt("playCount", 10000);
    openMenu();
    EXPECT_EQ(f::LoadInt("playCount"), 10000);
}

TEST_F(StartMenuScene, AStoredLanguageTheMenuDoesNotOfferBecomesTraditionalChinese) {
    f::SaveInt("playCount", 3);
    // A language index that the menu has no entry for.
    f::SaveInt(LanguageSystem::kIndexKey, 22);
    hm::test::LogCapture log;
    openMenu();
    EXPECT_TRUE(log.contains("語言異常"));
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 41);
    EXPECT_EQ(f::LoadInt(LanguageSystem::kIndexKey), 41);
    StartMenu& menu = *StartMenu::active;
    hm::test::LogCapture unknown;
    // An unknown name is logged and ignored, so the language set before stays in force.
    menu.setNowLanguage("Klingon");
    EXPECT_TRUE(unknown.contains("不認得的語言名稱[Klingon]"));
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 41);
}

TEST_F(StartMenuScene, EscapeLeadsBackOnePageAndDoesNothingOnTheChapterPanelOrTheVolumeWindow) {
    f::SaveInt("playCount", 1);
    f::SaveFloat("ep", 2);
    StartMenu& menu = openMenu();
    // One way into a page: the method that opens it, the page then shown, and the page expected
    // after Escape. Where the two names are equal, as for Ep2 and VolumeWindow, Escape must do
    // nothing.
    struct Route {
        void (StartMenu::*open)();
        const char* page;
        const char* afterEscape;
    } routes[] = {
        {&StartMenu::backToMenu, "First", "Quit"},
        {&StartMenu::openQuit, "Quit", "First"},
        {&StartMenu::openExtras, "ExtrasPage", "First"},
        {&StartMenu::openEpChoose, "EpChoose", "First"},
        {&StartMenu::openLanguage, "LanguagePanel", "First"},
        {&StartMenu::openSettings, "Settings", "First"},
        {&StartMenu::openTeam, "Team", "ExtrasPage"},
        {&StartMenu::openCard, "Card", "ExtrasPage"},
        {&StartMenu::openEp2, "Ep2", "Ep2"},
        {&StartMenu::openVolumeWindow, "VolumeWindow", "VolumeWindow"},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.page);
        (menu.*r.open)();
        // The fade has to finish first, or the Escape would arrive while the page is still
        // changing.
        settle();
        ASSERT_EQ(page(), r.page);
        press("escape");
        EXPECT_EQ(page(), r.afterEscape);
    }
    // The quit question starts on no; yes quits.
    menu.openQuit();
    settle();
    EXPECT_EQ(currentItem(), "quit-no");
}

TEST_F(StartMenuScene, AFadeRefusesASecondRequestAndAHeldLoadIsNeverLeftBehind) {
    f::SaveInt("playCount", 1);
    StartMenu& menu = openMenu();
    hm::test::LogCapture log;
    menu.openExtras();
    menu.openTeam();  // while the first still fades
    // The message logged when a request arrives during a fade. The second request is dropped, not
    // queued, so the first page is the one that appears.
    EXPECT_TRUE(log.contains("防呆"));
    settle();
    EXPECT_EQ(page(), "ExtrasPage");

    // Starts another fade so that startGame meets a busy menu. A load begun before that refusal
    // would stay pending with nothing to finish it, hence the comparison of counts.
    menu.openExtras();
    size_t pendingBefore = scenes->pendingLoads().size();
    menu.startGame("player-level");  // refused before any load begins
    EXPECT_EQ(scenes->pendingLoads().size(), pendingBefore);
    settle();
    // No fade runs now, so this request gets as far as looking up the scene. It is turned down
    // there, again without a pending load.
    menu.startGame("nowhere");
    EXPECT_TRUE(log.contains("[nowhere]不存在"));
    EXPECT_EQ(scenes->pendingLoads().size(), pendingBefore);
}

TEST_F(StartMenuScene, ChapterEntriesAndCardsFollowTheChapterReachedUpToTheLastOne) {
    // The chapter reached, whether the second and third entries appear, and how many cards are
    // unlocked. A stored 4 lies beyond the last chapter and must give the same result as 3.
    struct Case {
        float ep;
        bool second, third;
        int cards;
    } cases[] = {{1, false, false, 2}, {2, true, false, 4}, {3, true, true, 5}, {4, true, true, 5}};  // the last is 3
    f::SaveInt("playCount", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ep);
        // Stored before the menu opens, so each round starts from a freshly loaded menu.
        f::SaveFloat("ep", c.ep);
        StartMenu& menu = openMenu();
        menu.openEpChoose();
        settle();
        EXPECT_TRUE(findObject("ep-1")->activeSelf());
        EXPECT_EQ(findObject("ep-2")->activeSelf(), c.second);
        EXPECT_EQ(findObject("ep-3")->activeSelf(), c.third);
        menu.openCard();
        settle();
        int shown = 0;
        // Each active flag adds 0 or 1, so the sum is the number of unlocked cards.
        for (const auto& card : find<CardPanel>("Card")->cardz) shown += card.unlockedOutsideImage->activeSelf();
        EXPECT_EQ(shown, c.cards);
    }
}

TEST_F(StartMenuScene, ACardShowsWholeAndEscapeGoesBackToTheGalleryFirst) {
    f::SaveInt("playCount", 1);
    f::SaveFloat("ep", 2);
    StartMenu& menu = openMenu();
    menu.openCard();
    settle();
    // Moves from card 0 to card 1, so the picture to open is Picture-1.
    press("right");
    press("return");
    CardPanel& cards = *find<CardPanel>("Card");
    EXPECT_TRUE(cards.showingPicture());
    EXPECT_TRUE(findObject("Picture-1")->activeSelf());
    press("escape");
    EXPECT_FALSE(cards.showingPicture());
    // The first Escape closes only the picture; it takes a second one to leave the gallery.
    EXPECT_EQ(page(), "Card");
    press("escape");
    EXPECT_EQ(page(), "ExtrasPage");
}

TEST_F(StartMenuScene, ANewGameByControllerGoesThroughTheSlotsIntoThePrologue) {
    f::SaveInt("playCount", 1);
    openMenu();
    press("controller a");  // New Game
    step(30);
    ASSERT_EQ(activeScene(), "MainMenu");
    auto* grid = find<MainMenu_Continue>("ContinueArea");
    // The choice made in the start menu decides what the grid does with a slot in the next scene.
    EXPECT_EQ(grid->aType, MainMenu_Continue::Type::StartNewGame);
    EXPECT_TRUE(findObject("StartPanel")->activeSelf());
    // The slot menus open straight on the start panel here, so no key is spent on the title.
    tap("controller dpad down");  // one-player slots
    tap("controller a");
    ASSERT_TRUE(grid->isActiveAndEnabled());
    tap("controller a");  // slot 0 is empty: a new game at once
    step(60);
    EXPECT_EQ(activeScene(), "prologue-gate");
    EXPECT_EQ(GameManagerState::NowSaveBlockIndex, 0);
    EXPECT_EQ(SaveSystem(0).LoadChapter(), 1);
}

TEST_F(StartMenuScene, ContinueByKeysLoadsTheSavedSlotAndBackLeadsToTheStartMenu) {
    // Slot 1 instead of 0, so that the test has to move the highlight and cannot pass on the
    // default tile.
    saveSlot(1, "player-level", 2, "east-wing-visited");
    f::SaveInt("playCount", 1);
    openMenu();
    press("down");
    press("return");  // Continue
    step(30);
    ASSERT_EQ(activeScene(), "MainMenu");
    auto* grid = find<MainMenu_Continue>("ContinueArea");
    EXPECT_EQ(grid->aType, MainMenu_Continue::Type::Continue);
    tap("escape");  // the start panel's back is the start menu again
    step(60);
    ASSERT_EQ(activeScene(), "menu");

    // The menu has been loaded afresh, so its opening fade must clear before it takes keys again.
    settle();
    press("down");
    press("return");
    step(30);
    tap("down");
    tap("return");  // one-player slots
    tap("right");
    tap("return");  // slot 1
    step(60);
    EXPECT_EQ(activeScene(), "player-level");
    EXPECT_EQ(GameManagerState::NowSaveBlockIndex, 1);
    EXPECT_NE(DataCenter::GlobalDataBoolTable.find("east-wing-visited"), nullptr);
}

TEST_F(StartMenuScene, ChapterSelectionStartsAChapterWithEmptyTables) {
    f::SaveInt("playCount", 1);
    // Chapter 2 must have been reached, or the second entry that is chosen below would be hidden.
    f::SaveFloat("ep", 2);
    StartMenu& menu = openMenu();
    // A flag from an earlier game. Starting a chapter has to clear it, or the story would begin
    // with choices already made.
    DataCenter::setOrAddValueForBoolTable("left-over", true);
    menu.openEpChoose();
    settle();
    press("down");
    press("return");  // chapter 1's start panel
    EXPECT_EQ(page(), "Ep2");
    press("return");  // start
    step(30);
    EXPECT_EQ(activeScene(), "ch1-east-wing");
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.find("left-over"), nullptr);

    // A story's return to the chapter page opens the menu there.
    GameFlow::openEPChoose = true;
    openMenu();
    EXPECT_EQ(page(), "EpChoose");
    // Opening the menu uses the flag up, so the next opening goes to the usual first page.
    EXPECT_FALSE(GameFlow::openEPChoose);
    DataCenter::setOrAddValueForBoolTable("left-over", true);
    StartMenu::active->startFirstChapter();
    settle();
    // The scene change needs a few more frames after the wait above.
    step(5);
    EXPECT_EQ(activeScene(), "prologue-gate");
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.find("left-over"), nullptr);
}

TEST_F(StartMenuScene, TheMouseHoversAndClicksMenuChoices) {
    f::SaveInt("playCount", 1);
    openMenu();
    hm::GameObject& extras = *findObject("title-6");
    glm::vec4 r = MenuPointer::screenRect(extras);
    // Window pixels from the top left.
    input->moveMouse({r.x + r.z / 2, 720 - (r.y + r.w / 2)});
    // One frame is enough for the hover to move the selection, with no key or click.
    step();
    EXPECT_EQ(currentItem(), "title-6");
    // Pressed and released by hand, with a frame between, so that the click lands on the hovered
    // item before the fade is waited for.
    input->press(*hm::input::buttonIndex("mouse 0"));
    step();
    input->release(*hm::input::buttonIndex("mouse 0"));
    settle();
    EXPECT_EQ(page(), "ExtrasPage");
}

}  // namespace
}  // namespace game::test
