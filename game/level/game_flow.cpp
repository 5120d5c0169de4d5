/*
 * Resets the global state for a new game and runs the launch steps of the first scene. The state
 * lives in static fields and tables that outlast a scene, so ini has to clear it before a level
 * loads; the functions that start a game call ini and then go to their scene. GameStart settles
 * the language, counts the launch, applies the screen and volume settings, and leaves the move to
 * the next scene to a routine that may wait for a key.
 */
#include "game/level/game_flow.h"

#include "engine/core/log.h"
#include "engine/platform/system_language.h"
#include "engine/window/window.h"
#include "game/foundation/input/action_input.h"
#include "game/level/game_manager.h"
#include "game/level/item_system.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "game/scenes/scene.h"
#include "game/scenes/scene_change.h"

namespace game {

HM_REGISTER(GameStart, "GameStart")

void GameStart::reflect(hm::TypeBuilder<GameStart>& t) {
    t.field("nextScene", &GameStart::nextScene);
    t.field("startNewGame", &GameStart::startNewGame);
    t.field("newGameSlot", &GameStart::newGameSlot);
    t.field("waitForConfirm", &GameStart::waitForConfirm);
}

void GameFlow::ini(int slot) {
    using S = GameManagerState;
    S::NowSaveBlockIndex = slot;
    S::IsChangingMan = S::LoadMode = S::SceneResetMode = false;
    S::CrossSceneFullHp = true;
    S::NewSceneState = S::SceneState::Normal;
    S::ChangeToSceneName.clear();
    S::PlayerGoToPosition.clear();
    S::PreviousChangeScene.clear();
    GameManager::The(nullptr);
    PlayerLists::clearPlayers();

    // The mode lives in the table about to be cleared, so its value is copied out first and put
    // back afterwards. Slot -1 drops the mode as well.
    const float* mode = DataCenter::GlobalDataFloatTable.find("GameManager.mode");
    if (mode && slot != -1) {
        float kept = *mode;
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        DataCenter::GlobalDataFloatTable.set("GameManager.mode", kept);
        hm::log::info("帶有MODE");
    } else {
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        hm::log::info("純開始");
    }
    // Has to follow the clearing above, which would remove the entry. A level whose runMode is
    // halfReal sets it to true again in GameManager::awake.
    DataCenter::setOrAddValueForBoolTable("PlayerControl.canUseSeparate", false);
    ItemSystem::ManPlayerHasItemz.clear();
    ItemSystem::WomanPlayerHasItemz.clear();
    ItemSystem::DatabaseSetDataz();
    SaveSystem(slot).setChapter(1);
}

void GameFlow::startNewGameAtStandard(int slot) {
    ini(slot);
    scene::Go("alaska-cabin-01");
}

void GameFlow::startNewGameAtChooseDoor() {
    ini(-1);
    scene::Go("alaska-door");
}

// Two-player indices lie 10 above the one-player ones: base 3 gives 3 for onePlayer and 13 for
// twoPlayer. Another mode gives -1.
int GameFlow::getRealIndex(int mode, int base) {
    int index = -1;
    if (mode == static_cast<int>(GameManagerState::Mode::onePlayer)) {
        index = base;
    } else if (mode == static_cast<int>(GameManagerState::Mode::twoPlayer)) {
        index = base + 10;
    } else {
        hm::log::info("-1");
    }
    hm::log::info(std::to_string(index));
    return index;
}

void GameFlow::clearCrossSceneObjectAndStaticPlayerzList() {
    // Walks a copy, because destroying an object can run code that changes the list.
    const auto carried = GameManagerState::CrossSceneObjectz;
    for (const auto& entry : carried) {
        if (hm::GameObject* object = entry.get()) object->world().destroy(object);
    }
    GameManagerState::CrossSceneObjectz.clear();
    GameManagerState::ChasingMonsterz.clear();
    PlayerLists::clearPlayers();
}

int GameFlow::getRealIndex(GameManagerState::Mode mode, int base) {
    return getRealIndex(static_cast<int>(mode), base);
}

int languageIndexForDevice(int systemLanguage) {
    using L = hm::platform::SystemLanguage;
    L language = static_cast<L>(systemLanguage);
    if (language == L::Chinese || language == L::ChineseTraditional || language == L::ChineseSimplified)
        return 41;
    if (language != L::English) hm::log::info("未開放其他語言，自動轉成英文");
    return 10;
}

std::string languageName(int index) {
    return index == 41 ? "ChineseTraditional" : "English";
}

void useLanguage(int index) {
    LanguageChoice::NowLanguageIndex = index;
    ItemSystem::language = languageName(index);
}

void GameStart::start() {
    int count = f::LoadInt("play-count");
    // Only a count of 0 looks at the device language; later launches keep the stored one.
    if (count == 0) {
        hm::log::info("第一次玩");
        int index = languageIndexForDevice(static_cast<int>(hm::platform::systemLanguage()));
        f::SaveInt("LanguageSystem.NowLanguageIndex", index);
        f::SaveString("LanguageSystem.NowLanguage", languageName(index));
    }
    int index = f::LoadInt("LanguageSystem.NowLanguageIndex");
    // A stored 0 counts as no choice and is used as 41, in memory only: the stored value stays 0.
    useLanguage(index == 0 ? 41 : index);
    hm::log::info("設定語言:" + languageName(LanguageChoice::NowLanguageIndex));
    f::SaveInt("play-count", count + 1);
    f::HandSave();
    hm::Window* window = hm::Window::current();
    if (window) {
        for (const hm::ScreenMode& mode : window->screenModes())
            hm::log::info(std::to_string(mode.width) + "x" + std::to_string(mode.height));
    }
    SystemSettingz::UseScreen();
    SystemSettingz::UseVolume();
    if (window) window->setCursorVisible(false);
    startRoutine(goOn());
}

hm::Routine GameStart::goOn() {
    if (waitForConfirm) {
        co_await hm::until([] { return ActionInput::downAny(Screen::Start, InputAction::Confirm); });
    }
    // The tables must be reset before the scene loads, since the level's GameManager reads the
    // mode and other entries as it starts.
    if (startNewGame) GameFlow::ini(newGameSlot);
    if (!scene::Go(nextScene)) goSafeScene(nextScene);
}

}  // namespace game
