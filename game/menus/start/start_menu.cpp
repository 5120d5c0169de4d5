/*
 * Runs the start menu as a set of pages switched behind a black cover. A page request passes
 * through fadeBlackToDoAndFadeClear(), which stores the work to do and starts the fade;
 * onBlackAlphaTo1() then does that work and starts the fade back, and onBlackAlphaTo0() frees the
 * menu for the next request. blackStep is the shared lock: lists, Escape and quitting are ignored
 * while it is not 0. start() settles progress, play count and language before the cover clears,
 * and leaving for a game uses the same fade.
 */
#include "game/menus/start/start_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/window/window.h"
#include "game/foundation/component/quit.h"
#include "game/foundation/util/member_codec.h"
#include "game/level/game_flow.h"
#include "game/menus/common/menu_list.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/menus/start/card_panel.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveHub.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/GlobalSetting.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "game/scenes/scene.h"
#include "game/story/language/language_system.h"

namespace game {

HM_REGISTER(StartMenu, "StartMenu")

namespace {

// Names of the cover's animations. Each has to report its end through the matching onBlackAlphaTo
// method, or blackStep stays set and the menu remains locked.
constexpr const char* kToBlack = "black-alpha-to-1";
constexpr const char* kToClear = "black-alpha-to-0";

void setShown(const hm::Handle<hm::GameObject>& object, bool shown) {
    if (hm::GameObject* o = object.get()) o->setActive(shown);
}

// The chapter reached, as the store holds it: a number that is not finite reads as none.
float storedEp() {
    float ep = f::LoadFloat("ep");
    return std::isfinite(ep) ? ep : 0.0f;
}

}  // namespace

void StartMenu::reflect(hm::TypeBuilder<StartMenu>& t) {
    t.field("first", &StartMenu::first);
    t.field("esc", &StartMenu::esc);
    t.field("no", &StartMenu::no);
    t.field("languagePanel", &StartMenu::languagePanel);
    t.field("epChoose", &StartMenu::epChoose);
    t.field("ep2", &StartMenu::ep2);
    t.field("ep3", &StartMenu::ep3);
    t.field("volumeWindow", &StartMenu::volumeWindow);
    t.field("extrasPage", &StartMenu::extrasPage);
    t.field("team", &StartMenu::team);
    t.field("card", &StartMenu::card);
    t.field("settings", &StartMenu::settings);
    t.field("ok", &StartMenu::ok);
    t.field("back", &StartMenu::back);
    t.field("blackAnimator", &StartMenu::blackAnimator);
    t.field("uiLanguageSectionz", &StartMenu::uiLanguageSectionz);
    t.field("debug", &StartMenu::debug);
    t.field("firstChapterScene", &StartMenu::firstChapterScene);
    t.field("slotMenuScene", &StartMenu::slotMenuScene);
    t.method("openEpChoose", &StartMenu::openEpChoose);
    t.method("openEp2", &StartMenu::openEp2);
    t.method("openEp3", &StartMenu::openEp3);
    t.method("openLanguage", &StartMenu::openLanguage);
    t.method("setNowLanguage", &StartMenu::setNowLanguage);
    t.method("openVolumeWindow", &StartMenu::openVolumeWindow);
    t.method("openSettings", &StartMenu::openSettings);
    t.method("openExtras", &StartMenu::openExtras);
    t.method("openCard", &StartMenu::openCard);
    t.method("openTeam", &StartMenu::openTeam);
    t.method("backToExtras", &StartMenu::backToExtras);
    t.method("backToMenu", &StartMenu::backToMenu);
    t.method("backToEpMenu", &StartMenu::backToEpMenu);
    t.method("openQuit", &StartMenu::openQuit);
    t.method("quitGame", &StartMenu::quitGame);
    t.method("newGame", &StartMenu::newGame);
    t.method("continueGame", &StartMenu::continueGame);
    t.method("startFirstChapter", &StartMenu::startFirstChapter);
    t.method("startGame", &StartMenu::startGame);
    t.method("saveTableToForever", &StartMenu::saveTableToForever);
    t.method("onBlackAlphaTo1", &StartMenu::onBlackAlphaTo1);
    t.method("onBlackAlphaTo0", &StartMenu::onBlackAlphaTo0);
}

void StartMenu::awake() {
    active = hm::Handle<StartMenu>(this);
    lockLists();
}

// Clears the shared handle only while it still points here, so a menu that has registered itself
// since then keeps its place.
void StartMenu::onDestroy() {
    if (active.get() == this) active = {};
}

// Gives each list below this object a test that blocks it during a fade. The test holds a handle,
// so a list that outlives the menu is blocked instead of reading a destroyed object.
void StartMenu::lockLists() {
    hm::Handle<StartMenu> self(this);
    for (MenuList* list : gameObject().getComponentsInChildren<MenuList>(true)) {
        list->blocked = [self] { return !self || self->blackStep != 0; };
        lists_.emplace_back(list);
    }
}

void StartMenu::start() {
    SystemSettingz::UseVolume();
    world().time().timeScale = 1.0f;
    auto setting = GlobalSetting::main();

    // Progress is raised to the configured minimum and saved back: with 0 stored and minEp 1, both
    // the store and the table get 1. CardPanel later reads the table's copy under the same "ep"
    // key.
    float ep = storedEp();
    if (ep < setting->minEp) {
        ep = setting->minEp;
        f::SaveFloat("ep", ep);
    }
    DataCenter::setOrAddValueForFloatTable("ep", ep);
    hm::log::info("將本地存檔EP設定到DC=>當前章節(EP)為:" + std::to_string(static_cast<int>(ep)));
    if (hm::Window* window = hm::Window::current()) window->setCursorVisible(true);
    setShown(debug, setting->isDebug);

    // A count from the store is kept within its range, so a damaged one is no first launch forever.
    int count = std::clamp(f::LoadInt(kPlayCount), 0, kMaxPlayCount);
    // A count of 0 means first launch, and a negative stored value has been clamped to 0 as well.
    // Otherwise the count grows by one up to the limit, so 10000 stays 10000.
    if (count != 0) {
        f::SaveInt(kPlayCount, std::min(count + 1, kMaxPlayCount));
        LanguageSystem::useStored();
        setShown(ok, false);
        setShown(back, true);
    } else {
        f::SaveInt(kPlayCount, 1);
        // On the first launch the language page replaces whatever page the scene had open, with a
        // language derived from the device's already in use. Only `ok` is offered as the exit.
        closeAllPages();
        showPage(languagePanel);
        LanguageSystem::use(LanguageSystem::forDevice(hm::platform::systemLanguage(), *setting));
        LanguageSystem::store();
        setShown(ok, true);
        setShown(back, false);
    }
    f::HandSave();
    // Has to follow both branches above, since it looks up the language they have just put in use.
    markLanguageButtons();
    // A one-time request to open on the chapter page. It comes after the launch branches so that
    // it also replaces the language page, and it is cleared so that the next visit opens normally.
    if (GameFlow::openEPChoose) {
        closeAllPages();
        showPage(epChoose);
        GameFlow::openEPChoose = false;
    }
    // This opening fade leaves blackStep at 0, so the menu accepts input while it runs, and
    // onBlackAlphaTo0() ignores its end.
    if (hm::anim::Animator* cover = blackAnimator.get()) cover->play(kToClear, 0, 0.0f);
}

// shownPage() walks the same list of pages. A new page must be added to both, or it would stay
// open under others and Escape would not see it.
void StartMenu::closeAllPages() {
    for (const auto* page : {&first, &esc, &languagePanel, &epChoose, &ep2, &ep3, &volumeWindow, &extrasPage, &team,
                             &card, &settings}) {
        setShown(*page, false);
    }
}

// Callers close all pages first, so a missing page would leave the screen empty; the title page is
// shown in its place.
void StartMenu::showPage(const hm::Handle<hm::GameObject>& page) {
    if (!page) {
        hm::log::error("<color=red>開始選單缺少這一頁，回到標題</color>");
        setShown(first, true);
        return;
    }
    page->setActive(true);
}

// Returns the first active page in list order, or null when none is active.
hm::GameObject* StartMenu::shownPage() const {
    for (const auto* page : {&first, &esc, &languagePanel, &epChoose, &ep2, &ep3, &volumeWindow, &extrasPage, &team,
                             &card, &settings}) {
        if (hm::GameObject* o = page->get(); o && o->activeSelf()) return o;
    }
    return nullptr;
}

// blackStep is 0 when idle, 1 while fading to black and 2 while fading back. The result tells
// whether the request was accepted, not whether the work has been done. Without a cover the work
// runs at once and blackStep stays 0.
bool StartMenu::fadeBlackToDoAndFadeClear(std::function<void()> doWhat) {
    if (blackStep != 0) {
        hm::log::info("防呆");
        return false;
    }
    hm::anim::Animator* cover = blackAnimator.get();
    if (!cover) {
        if (doWhat) doWhat();
        return true;
    }
    // The step and the work are stored before the animation starts, so its end event finds both in
    // place.
    blackStep = 1;
    onBlackAlphaTo1Do = std::move(doWhat);
    cover->play(kToBlack, 0, 0.0f);
    return true;
}

// Acts only on a fade that was really requested. A second event for the same fade finds step 2 and
// is dropped, so the work runs once.
void StartMenu::onBlackAlphaTo1() {
    if (blackStep != 1) return;
    if (hm::anim::Animator* cover = blackAnimator.get()) cover->play(kToClear, 0, 0.0f);
    blackStep = 2;
    // Moved to a local and cleared before the call, so the member no longer holds work that has
    // already run. Because the step is already 2, a fade requested from inside this work is
    // refused.
    auto doWhat = std::move(onBlackAlphaTo1Do);
    onBlackAlphaTo1Do = nullptr;
    if (doWhat) doWhat();
}

void StartMenu::onBlackAlphaTo0() {
    if (blackStep != 2) return;
    // Unlocked before the follow-up work runs, so that work may start a fade of its own.
    blackStep = 0;
    auto doWhat = std::move(onBlackAlphaTo0Do);
    onBlackAlphaTo0Do = nullptr;
    if (doWhat) doWhat();
}

void StartMenu::openPage(const hm::Handle<hm::GameObject>& page) {
    // The work runs after this call has returned, so it keeps its own copy of the handle instead
    // of the reference.
    hm::Handle<hm::GameObject> shown = page;
    fadeBlackToDoAndFadeClear([this, shown] {
        closeAllPages();
        showPage(shown);
    });
}

void StartMenu::openEpChoose() {
    openPage(epChoose);
}

void StartMenu::backToEpMenu() {
    openPage(epChoose);
}

void StartMenu::openEp2() {
    openPage(ep2);
}

void StartMenu::openEp3() {
    openPage(ep3);
}

void StartMenu::openVolumeWindow() {
    openPage(volumeWindow);
}

void StartMenu::openSettings() {
    openPage(settings);
}

void StartMenu::openExtras() {
    openPage(extrasPage);
}

void StartMenu::backToExtras() {
    openPage(extrasPage);
}

void StartMenu::openCard() {
    openPage(card);
}

void StartMenu::openTeam() {
    openPage(team);
}

void StartMenu::backToMenu() {
    openPage(first);
}

void StartMenu::openQuit() {
    fadeBlackToDoAndFadeClear([this] {
        closeAllPages();
        showPage(esc);
        // Puts the focus on the `no` choice, so a quick confirm does not quit. The list selects by
        // position, so the button's index is searched for first; if it is not found, the focus
        // stays where it was.
        if (hm::GameObject* noButton = no.get()) {
            if (MenuList* list = esc ? esc->getComponentInChildren<MenuList>(true) : nullptr) {
                for (size_t i = 0; i < list->items.size(); ++i) {
                    if (list->items[i] && &list->items[i]->gameObject() == noButton) list->select(static_cast<int>(i));
                }
            }
        }
    });
}

void StartMenu::quitGame() {
    // A confirm that arrives during a fade must not quit the game.
    if (blackStep != 0) return;
    game::Quit();
}

void StartMenu::openLanguage() {
    fadeBlackToDoAndFadeClear([this] {
        // Opened from the menu, the page leads back instead of on, so the two exits swap. This
        // happens while the screen is black and is not seen.
        setShown(ok, false);
        setShown(back, true);
        closeAllPages();
        showPage(languagePanel);
        markLanguageButtons();
    });
}

// Goes from the language in use to its entry in knowLangugeList, and from that entry's index to a
// position in uiLanguageSectionz: index 2 marks the third section. The order of the sections must
// therefore follow those indexes; a section's own language field is not consulted.
void StartMenu::markLanguageButtons() {
    for (const UiLanguageSection& section : uiLanguageSectionz) setShown(section.show, false);
    knownLanguageIndex = -1;
    int stored = LanguageSystem::NowLanguageIndex();
    auto setting = GlobalSetting::main();
    for (const KnowAndLanguage& entry : setting->knowLangugeList) {
        if (static_cast<int>(entry.language) == stored) {
            knownLanguageIndex = entry.index;
            break;
        }
    }
    // A language missing from the list is replaced by Traditional Chinese and stored, and the
    // first section is marked for it.
    if (knownLanguageIndex < 0) {
        hm::log::warning("<color=red>語言異常...</color>自動設定為中文");
        knownLanguageIndex = 0;
        LanguageSystem::use(static_cast<int>(SystemLanguage::ChineseTraditional));
        LanguageSystem::store();
    }
    // With fewer sections than the index needs, the language stays in use but no mark is shown.
    if (knownLanguageIndex >= static_cast<int>(uiLanguageSectionz.size())) return;
    const UiLanguageSection& section = uiLanguageSectionz[static_cast<size_t>(knownLanguageIndex)];
    setShown(section.show, true);
    if (MenuList* list = languagePanel ? languagePanel->getComponentInChildren<MenuList>(true) : nullptr) {
        for (size_t i = 0; i < list->items.size(); ++i) {
            if (list->items[i] && &list->items[i]->gameObject() == section.button1.get()) list->select(static_cast<int>(i));
        }
    }
}

// Takes the language by name; an unknown name is logged and changes nothing. The new language is
// put in use and stored before the marks are redrawn, because markLanguageButtons() reads it back.
void StartMenu::setNowLanguage(std::string systemLanguage) {
    auto language = LanguageSystem::fromName(systemLanguage);
    if (!language) {
        hm::log::error("<color=red>不認得的語言名稱[" + systemLanguage + "]</color>");
        return;
    }
    LanguageSystem::use(LanguageSystem::known(*language, *GlobalSetting::main()));
    LanguageSystem::store();
    f::HandSave();
    markLanguageButtons();
    hm::log::info("set lang:" + LanguageSystem::NowLanguage());
    SaveHub::save();
}

void StartMenu::goToSlots(int type) {
    std::string target = slotMenuScene;
    fadeBlackToDoAndFadeClear([type, target] {
        // The entry is set before the scene change so that the slot menu can find out which type
        // was asked for. If the change is refused it is reset, so a later visit does not pick up
        // an old request.
        MainMenuHandle::entry = MainMenuHandle::Entry{static_cast<MainMenu_Continue::Type>(type), "menu"};
        if (!scene::Go(target)) MainMenuHandle::entry.reset();
    });
}

void StartMenu::newGame() {
    goToSlots(static_cast<int>(MainMenu_Continue::Type::StartNewGame));
}

void StartMenu::continueGame() {
    goToSlots(static_cast<int>(MainMenu_Continue::Type::Continue));
}

void StartMenu::startFirstChapter() {
    std::string target = firstChapterScene;
    fadeBlackToDoAndFadeClear([this, target] {
        closeAllPages();
        // As a start from any other chapter: nothing of an earlier game comes along.
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        scene::Go(target);
    });
}

void StartMenu::startGame(std::string sceneName) {
    // Checked before the load begins: a refused click must not leave a held load behind.
    if (blackStep != 0) {
        hm::log::info("防呆");
        return;
    }
    hm::SceneManager* scenes = hm::SceneManager::main();
    if (!scenes || scenes->buildIndexOf(sceneName) < 0) {
        hm::log::error("[" + sceneName + "]不存在");
        return;
    }
    std::shared_ptr<hm::SceneLoad> load = scenes->loadAsync(sceneName);
    // The scene loads during the fade but may not appear yet. The work below lets it in only when
    // the screen is black and the tables are empty, so the new scene does not start with old data.
    if (load) load->setAllowActivation(false);
    fadeBlackToDoAndFadeClear([this, load] {
        closeAllPages();
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        hm::log::info("清空資料中心DC所有一切");
        if (load) load->setAllowActivation(true);
    });
}

// Writes the table's progress back to the store without ever lowering it. A table value of 3.7 is
// cut to 3; with 2 stored, 3 is saved, and with 4 stored, 4 stays. A missing or non-finite value
// counts as 0.
void StartMenu::saveTableToForever() {
    const float* ep = DataCenter::GlobalDataFloatTable.find("ep");
    float value = ep && std::isfinite(*ep) ? std::trunc(*ep) : 0.0f;
    f::SaveFloat("ep", std::max(value, storedEp()));
}

// Turns Escape into the step back that fits the open page. ep2, ep3, volumeWindow and settings
// have no branch here, so on those pages the press is left unconsumed.
void StartMenu::update() {
    if (blackStep != 0 || !UIInput::GetEscapeKeyDown()) return;
    hm::GameObject* page = shownPage();
    if (!page) return;
    auto is = [page](const hm::Handle<hm::GameObject>& p) { return p.get() == page; };
    if (is(first)) {
        UIInput::Consume();
        openQuit();
    } else if (is(team)) {
        UIInput::Consume();
        backToExtras();
    } else if (is(card)) {
        // The full picture closes first (its own Escape); the gallery then leads back.
        CardPanel* gallery = card->getComponentInChildren<CardPanel>(true);
        // Returns without consuming, so that CardShowHandle can still use this press to close the
        // picture.
        if (gallery && gallery->showingPicture()) return;
        UIInput::Consume();
        backToExtras();
    } else if (is(esc) || is(extrasPage) || is(epChoose) || is(languagePanel)) {
        UIInput::Consume();
        backToMenu();
    }
}

}  // namespace game

// Loads one section of uiLanguageSectionz from JSON. A member added to the struct must be named
// here as well, and a handle also in remap().
bool hm::FieldCodec<game::UiLanguageSection>::read(const Json& j, game::UiLanguageSection& out,
                                                   const RefResolver& refs, std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("language", &game::UiLanguageSection::language),
                             game::member("button1", &game::UiLanguageSection::button1),
                             game::member("show", &game::UiLanguageSection::show));
}
