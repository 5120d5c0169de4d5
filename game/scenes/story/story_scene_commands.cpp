/*
 * Carries out the story script's commands for scene changes, saving, chapters, game time and
 * fades. A static initializer at the end registers the handlers by keyword, and the runner then
 * calls them with itself and the line's argument. A handler does its work and moves the script on
 * itself; a fade does so from a callback once it has finished. The pending preload and its name
 * are shared by the whole file: cmdPreloadScene fills them, and enter uses or drops them.
 */
#include "game/scenes/story/story_scene_commands.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_flow.h"
#include "game/level/game_manager.h"
#include "game/level/game_manager_state.h"
#include "game/level/game_system.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveHub.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/scenes/scene.h"
#include "game/scenes/scene_change.h"
#include "game/story/avg_system.h"
#include "game/story/script/story_text.h"

namespace game::story {

namespace {

// The highest chapter accepted, itself included.
constexpr int kMaxChapter = 1000;

// Null when nothing is pending or the load could not be started. The name is kept beside it
// because enter may use the load only for that scene.
std::shared_ptr<hm::SceneLoad> preload;
std::string preloadSceneName;

// The argument without the "［" that "［進入場景" leaves in front, and without a carriage return.
std::string sceneArg(std::string_view arg) {
    // The bracket is several bytes long in UTF-8, so its whole size is removed, not one char.
    // "［street" becomes "street"; a keyword that already ends in the bracket leaves "street",
    // which passes unchanged.
    constexpr std::string_view bracket = "［";
    if (arg.starts_with(bracket)) arg.remove_prefix(bracket.size());
    std::string out(arg);
    std::erase(out, '\r');
    return out;
}

void goOrSafe(const std::string& name) {
    if (!scene::Go(name)) goSafeScene(name);
}

// Switches to the remembered preload when it is the named scene and ready; otherwise loads directly.
void enter(AVGSystem& avg, const std::string& name) {
    // Activation is held back during a preload, and 0.9 is taken as ready. At 0.85 the preload is
    // given up and the scene is loaded directly.
    if (preload && preloadSceneName == name && !preload->failed() && preload->progress() >= 0.9f) {
        preload->setAllowActivation(true);
        preload.reset();
        preloadSceneName.clear();
        avg.log("(使用預讀場景)");
        return;
    }
    // A preload that is for another scene, failed or unfinished is dropped here, so no later
    // command can pick it up.
    ScenePreload::forget();
    goOrSafe(name);
}

// The two clocks are set independently: a scene that has only one of them still gets that one
// stopped or started.
void setGameTime(bool run) {
    if (GameSystem* system = GameSystem::active()) system->playing = run;
    if (GameTimer* timer = GameTimer::active()) timer->setPlaying(run);
}

// Starts a fade and leaves the script waiting on its line until the callback moves it on. Without
// a GameSystem nothing would ever call back, so the script advances at once.
void fade(AVGSystem& avg, bool toBlack) {
    const char* name = toBlack ? "變黑" : "還原";
    avg.log(std::string(name) + "開始");
    GameSystem* system = GameSystem::active();
    if (!system) {
        avg.logError("沒有GameSystem，無法" + std::string(name));
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    avg.hideInputzAndDisableOk();
    int line = avg.Index;
    // A script that ended, restarted or jumped meanwhile has moved on without this fade.
    auto over = avg.resumer([&avg, line, name] {
        if (avg.Index != line) return;
        avg.log(std::string(name) + "完成");
        avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
    });
    // Skipping speeds the fade up instead of leaving it out, so the line still ends through the
    // same callback.
    float speed = avg.Skip ? 1000.0f : 1.0f;
    if (toBlack) {
        system->fadeToBlack(over, speed);
    } else {
        system->fadeToClear(over, speed);
    }
}

// Goes through enter, so a ready preload of the menu is used and any other is dropped.
void returnToMenu(AVGSystem& avg) {
    enter(avg, "menu");
    avg.AddIndexAndHandleOKOrEnd();
}

}  // namespace

void ScenePreload::forget() {
    preload.reset();
    preloadSceneName.clear();
}

const std::string& ScenePreload::name() {
    return preloadSceneName;
}

void cmdPreloadScene(AVGSystem& avg, const CommandContext& c) {
    std::string name = sceneArg(c.arg);
    avg.log("開始預讀:" + name);
    hm::SceneManager* manager = hm::SceneManager::main();
    // Replaces an earlier preload. The name is stored even if the load is null; enter tests the
    // pointer first and then loads directly.
    preload = manager ? manager->loadAsync(name) : nullptr;
    // Without this the scene could take over as soon as it is loaded, before the script asks for
    // it.
    if (preload) preload->setAllowActivation(false);
    preloadSceneName = name;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdEnterScene(AVGSystem& avg, const CommandContext& c) {
    std::string name = sceneArg(c.arg);
    avg.log(name);
    // Leaving a level the way its own doors do, so what the characters carry goes with them.
    if (GameManager* level = GameManager::The()) level->EndScene();
    enter(avg, name);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdReloadScene(AVGSystem& avg, const CommandContext&) {
    // Calls goOrSafe and not enter, so this handler neither uses nor drops a remembered preload.
    goOrSafe(scene::Name());
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFaceLeftAfterScene(AVGSystem& avg, const CommandContext&) {
    GameManagerState::aPlayerFaceTo = GameManagerState::FaceTo::Left;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFaceRightAfterScene(AVGSystem& avg, const CommandContext&) {
    GameManagerState::aPlayerFaceTo = GameManagerState::FaceTo::Right;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdMarkNewGameMenu(AVGSystem& avg, const CommandContext&) {
    GameFlow::state = GameFlow::State::chooseToNewGame;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdMenuWithChapters(AVGSystem& avg, const CommandContext&) {
    // Set before the jump, so the flag already stands when the menu is entered.
    GameFlow::openEPChoose = true;
    returnToMenu(avg);
}

void cmdMenuWithSponsor(AVGSystem& avg, const CommandContext&) {
    returnToMenu(avg);
}

void cmdSaveWithScreenshot(AVGSystem& avg, const CommandContext&) {
    // A save callback, when set, does the whole job. Otherwise the current slot is written here,
    // data first and then the picture.
    if (GameManagerState::toSave) {
        GameManagerState::toSave();
    } else {
        avg.log("在GameFlowScene中存檔，截圖畫面是一片黑的請注意，並且沒有存檔提示。");
        SaveSystem save(GameManagerState::NowSaveBlockIndex);
        save.Save();
        save.SaveScreen();
    }
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdSetChapter(AVGSystem& avg, const CommandContext& c) {
    std::string text = sceneArg(c.arg);
    auto chapter = parseStoryNumber(text);
    // Infinity equals its own floor, so it needs the separate test; 3.5 fails the floor
    // comparison, and text that is no number has no value at all.
    if (!chapter || !std::isfinite(*chapter) || *chapter != std::floor(*chapter)) {
        throw std::invalid_argument("章節不是整數: " + text);
    }
    // The slot shows the chapter and the chapter menu counts up to it: a typo must not reach either.
    if (*chapter < 0 || *chapter > kMaxChapter) {
        throw std::invalid_argument("章節必須在0到" + std::to_string(kMaxChapter) + "之間: " + text);
    }
    SaveSystem(GameManagerState::NowSaveBlockIndex).setChapter(static_cast<int32_t>(*chapter));
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdSaveCloudAndLocal(AVGSystem& avg, const CommandContext&) {
    float ep = DataCenter::getOrAdd0FromFloatTable("ep");
    // The chapter reached only grows: replaying an early chapter must not take later ones away.
    float stored = f::isExist("ep") ? f::LoadFloat("ep") : 0.0f;
    // With 5 stored, a replay of chapter 2 writes 5 again; with nothing stored, 0 is compared and
    // 2 is written.
    f::SaveFloat("ep", std::max(ep, stored));
    SaveHub::load();
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdStopTime(AVGSystem& avg, const CommandContext&) {
    setGameTime(false);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdStartTime(AVGSystem& avg, const CommandContext&) {
    setGameTime(true);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdShowAd(AVGSystem& avg, const CommandContext&) {
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFadeToBlack(AVGSystem& avg, const CommandContext&) {
    fade(avg, true);
}

void cmdFadeToClear(AVGSystem& avg, const CommandContext&) {
    fade(avg, false);
}

namespace {

// The runner finds these commands once this library is loaded.
[[maybe_unused]] const bool registered = [] {
    struct Entry {
        std::string_view keyword;
        CommandHandler handler;
    };
    const Entry commands[] = {
        {"［預讀場景［", cmdPreloadScene},
        {"［進入場景", cmdEnterScene},
        {"［重載場景", cmdReloadScene},
        {"［過場景後面向左", cmdFaceLeftAfterScene},
        {"［過場景後面向右", cmdFaceRightAfterScene},
        {"［標記進入新遊戲選單", cmdMarkNewGameMenu},
        {"［返回主選單並顯示章節選擇頁面", cmdMenuWithChapters},
        {"［返回主選單並顯示贊助", cmdMenuWithSponsor},
        {"［遊戲存檔並截圖", cmdSaveWithScreenshot},
        {"［設定章節［", cmdSetChapter},
        {"［存檔至雲端及本地", cmdSaveCloudAndLocal},
        {"［停止時間", cmdStopTime},
        {"［開始時間", cmdStartTime},
        {"［顯示廣告並等待結束", cmdShowAd},
        {"［變黑", cmdFadeToBlack},
        {"［還原", cmdFadeToClear},
    };
    bool all = true;
    // The &= does not short-circuit, so a keyword that is refused does not keep the ones after it
    // from being registered.
    for (const Entry& entry : commands) all &= registerCommand(entry.keyword, entry.handler);
    return all;
}();

}  // namespace

}  // namespace game::story
