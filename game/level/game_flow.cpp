#include "game/level/game_flow.h"

#include <algorithm>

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
#include "game/story/language/language_system.h"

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
    DataCenter::setOrAddValueForBoolTable("PlayerControl.canUseSeparate", false);
    ItemSystem::ManPlayerHasItemz.clear();
    ItemSystem::WomanPlayerHasItemz.clear();
    ItemSystem::DatabaseSetDataz();
    SaveSystem(slot).setChapter(1);
}

void GameFlow::startNewGameAtStandard(int slot) {
    ini(slot);
    scene::Go(kFirstScene);
}

void GameFlow::startNewGameAtChooseDoor() {
    ini(-1);
    scene::Go(kFirstScene);
}

int GameFlow::getRealIndex(int mode, int base) {
    // A mode from outside (the tables, a save) that is neither one nor two players is brought into range.
    int index = std::clamp(mode, 0, 1) == static_cast<int>(GameManagerState::Mode::twoPlayer) ? base + 10 : base;
    hm::log::info(std::to_string(index));
    return index;
}

void GameFlow::clearCrossSceneObjectAndStaticPlayerzList() {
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

void GameStart::start() {
    int count = f::LoadInt("play-count");
    if (count == 0) {
        hm::log::info("第一次玩");
        LanguageSystem::use(LanguageSystem::forDevice(hm::platform::systemLanguage(), *GlobalSetting::main()));
        LanguageSystem::store();
    }
    LanguageSystem::useStored();
    hm::log::info("設定語言:" + LanguageSystem::NowLanguage());
    f::SaveInt("play-count", count + 1);
    f::HandSave();
    applyStoredSettings();
    if (hm::Window* window = hm::Window::current()) window->setCursorVisible(false);
    startRoutine(goOn());
}

void GameStart::applyStoredSettings() {
    hm::Window* window = hm::Window::current();
    if (window) {
        for (const hm::ScreenMode& mode : window->screenModes())
            hm::log::info(std::to_string(mode.width) + "x" + std::to_string(mode.height));
    }
    SystemSettingz::UseScreen();
    SystemSettingz::UseVolume();
}

hm::Routine GameStart::goOn() {
    if (waitForConfirm) {
        co_await hm::until([] { return ActionInput::downAny(Screen::Start, InputAction::Confirm); });
    }
    if (startNewGame) GameFlow::ini(newGameSlot);
    if (!scene::Go(nextScene)) goSafeScene(nextScene);
}

}  // namespace game
