/*
 * Runs a level from its entry to its end: it prepares the players and collision layers, saves,
 * watches for a downed player, leads into the death screen and changes scenes. The state tested in
 * update decides whether the level is paused. Restarts, scene changes and the death screen pass
 * through EndScene, which stores the carried items before it empties the player lists. Facts that
 * must outlast a scene are kept in static fields and the DataCenter tables, where entry picks them
 * up. Pauses are holds that must be released before the manager goes.
 */
#include "game/level/game_manager.h"

#include <algorithm>
#include <ctime>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/layer_map.h"
#include "game/foundation/util/member_codec.h"
#include "game/level/game_system.h"
#include "game/level/stage_command.h"
#include "game/persistence/data_center.h"
#include "game/level/item_system.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/scenes/middle_scene.h"
#include "game/scenes/scene.h"

namespace hm {

// {"need": 2}: the length of the timer in game seconds.
template <>
struct FieldCodec<game::CustumTimer> {
    static bool read(const Json& j, game::CustumTimer& out, const RefResolver& refs, std::string& error) {
        return game::readMembers(j, out, refs, error, game::member("now", &game::CustumTimer::now),
                                 game::member("need", &game::CustumTimer::need));
    }
};

}  // namespace hm

namespace game {

HM_REGISTER(GameManager, "GameManager")

void GameManager::reflect(hm::TypeBuilder<GameManager>& t) {
    t.field("mode", &GameManager::mode)
        .field("runMode", &GameManager::runMode)
        .field("aStageCommand", &GameManager::aStageCommand)
        .field("DieCanvas", &GameManager::DieCanvas)
        .field("BlackCanvas", &GameManager::BlackCanvas)
        .field("StartCanvas", &GameManager::StartCanvas)
        .field("NowPlayer", &GameManager::NowPlayer)
        .field("PlayerMan", &GameManager::PlayerMan)
        .field("PlayerWoman", &GameManager::PlayerWoman)
        .field("MonsterChaseEnter", &GameManager::MonsterChaseEnter)
        .field("gameOverTimer", &GameManager::gameOverTimer)
        .field("SaveUI", &GameManager::SaveUI)
        .field("realSaveDelayTime", &GameManager::realSaveDelayTime)
        .field("SaveShowTime", &GameManager::SaveShowTime)
        .field("playerHurtStopSecond", &GameManager::playerHurtStopSecond)
        .field("VentilationPipeWhenOnMask", &GameManager::VentilationPipeWhenOnMask)
        .field("VentilationPipeWhenOffMask", &GameManager::VentilationPipeWhenOffMask)
        .field("nightVisionEffect", &GameManager::nightVisionEffect);
    t.method("StartOver", &GameManager::StartOver)
        .method("gameOver", &GameManager::gameOver)
        .method("Restart", &GameManager::Restart)
        .method("SceneReset", &GameManager::SceneReset)
        .method("changeNewScene", &GameManager::changeNewScene)
        .method("TurnNewScene", &GameManager::TurnNewScene)
        .method("OKDieUI", &GameManager::OKDieUI)
        .method("Load", &GameManager::Load)
        .method("ToSave", &GameManager::ToSave)
        .method("callWaitSecond", &GameManager::callWaitSecond)
        .method("SetVentilationPipe", &GameManager::SetVentilationPipe);
}

// The local static is built at the first call, so hooks can be set before a manager exists.
GameManager::Hooks& GameManager::hooks() {
    static Hooks hooks;
    return hooks;
}

// Uses the remembered manager while its handle still reaches one, and otherwise searches the
// current world and remembers the result. It returns null when there is no world or no manager in
// it, so callers have to test.
GameManager* GameManager::The() {
    if (GameManager* stored = the_.get()) return stored;
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    GameManager* found = world->findObjectOfType<GameManager>(false);
    the_ = hm::Handle<GameManager>(found);
    return found;
}

namespace {

// "yyyy-MM-dd tt hh:mm:ss" as the Traditional-Chinese culture writes it (tt is 上午 or 下午).
std::string localTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Turns the 24-hour clock into 12 hours: 0 becomes 12 上午, 12 becomes 12 下午 and 13 becomes 01
    // 下午.
    int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %s %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour < 12 ? "上午" : "下午", hour12, local.tm_min, local.tm_sec);
    return text;
}

// A copy, so that what the callback does to the list cannot disturb the walk.
template <class F>
void forEachLiving(const std::vector<hm::Handle<LevelCharacter>>& list, F&& f) {
    const std::vector<hm::Handle<LevelCharacter>> snapshot = list;
    for (const auto& entry : snapshot) {
        // The copy holds handles, not objects, so a character destroyed by an earlier callback
        // comes back null and is skipped.
        if (LevelCharacter* pc = entry.get()) f(*pc);
    }
}

void ignorePairs(std::initializer_list<std::pair<int, int>> pairs) {
    hm::World* world = hm::World::currentOrNull();
    hm::PhysicsWorld* physics = world ? world->system<hm::PhysicsWorld>() : nullptr;
    if (!physics) return;
    for (auto [a, b] : pairs) physics->ignoreLayerCollision(a, b);
}

// Also drops entries whose object is already gone. With a null object it is therefore a plain
// sweep of dead entries, which RemoveChasingMonsters relies on.
void eraseAll(std::vector<hm::Handle<hm::GameObject>>& list, hm::GameObject* object) {
    hm::Handle<hm::GameObject> handle(object);
    std::erase_if(list, [&](const hm::Handle<hm::GameObject>& h) { return h == handle || !h; });
}

}  // namespace

void GameManager::awake() {
    // Replaces a handle left by the previous level's manager, so The() finds this one without a
    // search. onDestroy checks for this takeover.
    the_ = hm::Handle<GameManager>(this);
    if (runMode == RunMode::halfReal) DataCenter::setOrAddValueForBoolTable("PlayerControl.canUseSeparate", true);
    hm::log::info("場景:" + scene::Name() + "，時間:" + localTimeText());
    if (hm::GameObject* opening = StartCanvas.get()) opening->setActive(true);
    AliveMonsterz.clear();
    // This callback and toSave hold a handle instead of a bare pointer, because they can be called
    // after this manager is gone. The players get control back even then.
    StartOverAction = [self = hm::Handle<GameManager>(this)] {
        if (GameManager* manager = self.get()) manager->aState = State::GameWorld;
        forEachLiving(PlayerLists::players, [](LevelCharacter& pc) { pc.Controllable = true; });
    };
    toSave = [self = hm::Handle<GameManager>(this)] {
        if (GameManager* manager = self.get()) manager->ToSave();
    };
    installSaveHooks();
}

void GameManager::start() {
    startRoutine(entry());
}

hm::Routine GameManager::entry() {
    using L = LayerMap;
    ignorePairs({{L::player1, L::player1}, {L::player2, L::player2}, {L::player1, L::player2}, {L::Clip, L::player1},
                 {L::Clip, L::player2}});
    // Only starts the save routine; the write comes after its wait of realSaveDelayTime, not at
    // this line.
    ToSave();
    // A stored mode wins over the field set in the scene, so the choice carries from level to
    // level. When nothing is stored, this level's own mode becomes the stored one.
    if (const float* stored = DataCenter::GlobalDataFloatTable.find("GameManager.mode")) {
        mode = static_cast<Mode>(static_cast<int>(*stored));
    } else {
        DataCenter::GlobalDataFloatTable.set("GameManager.mode", static_cast<float>(mode));
    }
    auto& players = PlayerLists::players;
    // The second character must leave the list before playersWithSeperate is filled from it below,
    // or game over and scene changes would still reach it.
    if (mode == Mode::onePlayer && players.size() == 2) {
        if (LevelCharacter* second = players[1].get()) {
            second->gameObject().setActive(false);
            players.erase(players.begin() + 1);
        }
    }
    for (const auto& entry : players) {
        if (entry) PlayerLists::playersWithSeperate.push_back(entry);
    }
    // Control stays off during the opening; StartOverAction gives it back.
    forEachLiving(players, [](LevelCharacter& pc) { pc.Controllable = false; });
    if (FastTurnScene) {
        if (hm::GameObject* opening = StartCanvas.get()) {
            if (auto* animator = opening->getComponent<hm::anim::Animator>()) animator->speed = 100;
        }
    }
    // A one-time mark set by the afterLoad hook before the scene loads; it lasts until this line.
    // SceneResetMode ends the same way below.
    LoadMode = false;
    if (CrossSceneFullHp) {
        if (LevelCharacter* main = PlayerLists::The()) main->refillHp();
    }
    aState = State::IntoScene;
    SceneResetMode = false;
    // Holds the name of the object at which the player should appear. If that object or the player
    // is missing, the scene's own position stays. The name is cleared in both cases, so it cannot
    // move the player again in the next level.
    if (!PlayerGoToPosition.empty()) {
        hm::GameObject* target = world().find(PlayerGoToPosition);
        PreviousPlayerGoToPosition = PlayerGoToPosition;
        hm::GameObject* player = NowPlayer.get();
        if (target && player) {
            player->transform().setPosition(target->transform().position());
        } else {
            hm::log::warning("[ERROR]不正確定移動目的地，所以位置使用場景預設位置。");
        }
        PlayerGoToPosition.clear();
    }
    // Must come after the move above, because WhenMonsterChasingLockDoor looks for doors at the
    // player's present position.
    if (!DataCenter::GlobalDataBoolTable.contains("MonsterChasing")) {
        DataCenter::setOrAddValueForBoolTable("MonsterChasing", false);
    } else if (*DataCenter::GlobalDataBoolTable.find("MonsterChasing")) {
        WhenMonsterChasingLockDoor();
    }
    ignorePairs({{L::Monster, L::Monster}, {L::Monster, L::MonsterDie}, {L::Monster, L::PenetrateAirGround},
                 {L::Monster, L::SceneItem}, {L::player1, L::SceneItem}, {L::player2, L::SceneItem}});
    if (hooks().switchViews) hooks().switchViews(mode == Mode::twoPlayer ? View::split : View::down);
    // This co_await is what makes the function a coroutine; the steps above it run in one go, with
    // no wait between them.
    co_await hm::nextFrame();
}

void GameManager::ToSave() {
    startRoutine(saveRoutine());
}

hm::Routine GameManager::saveRoutine() {
    if (hm::GameObject* notice = SaveUI.get()) notice->setActive(true);
    // This wait runs on game time, while the notice below is timed in real seconds and so goes
    // away even if the game is paused meanwhile.
    co_await hm::seconds(realSaveDelayTime);
    // Items picked up in this level are still with the characters, so they are handed to
    // ItemSystem before the save is written.
    keepCarriedItems();
    SaveSystem save(NowSaveBlockIndex);
    hm::log::info(std::to_string(NowSaveBlockIndex) + " 存檔");
    if (save.Save()) save.SaveScreen();
    co_await hm::realSeconds(SaveShowTime);
    if (hm::GameObject* notice = SaveUI.get()) notice->setActive(false);
}

void GameManager::update() {
    switch (aState) {
        case State::GameWorld:
            setLevelPause(false);
            downedCheck();
            break;
        case State::GameDie:
        case State::ItemMenu:
        case State::EscapeMenu:
            setLevelPause(true);
            break;
        // The level waits here until StartOver has set isStartOver. It then becomes GameWorld and
        // looks for a downed player in the same frame.
        case State::IntoScene:
            setLevelPause(false);
            if (isStartOver) {
                aState = State::GameWorld;
                downedCheck();
            }
            break;
        // These states leave the level pause as the previous state set it.
        case State::QTE:
        case State::ChangingScene:
        case State::intoDie:
            break;
    }
    // Tested after the switch, because downedCheck may have set intoDie just now; the countdown
    // then takes its first step in this same frame.
    if (aState == State::intoDie) advanceDie();
}

// One lying player is enough to end the game for everyone: all players lose control and the
// countdown to gameOver begins. Since the state leaves GameWorld here, the timer is refreshed once
// per death and not on every frame.
void GameManager::downedCheck() {
    LevelCharacter* downed = nullptr;
    for (const auto& entry : PlayerLists::players) {
        LevelCharacter* pc = entry.get();
        if (pc && pc->aState == PlayerState::Lying) {
            downed = pc;
            break;
        }
    }
    someoneDie = downed != nullptr;
    if (!downed) return;
    aState = State::intoDie;
    forEachLiving(PlayerLists::players, [](LevelCharacter& pc) {
        pc.Controllable = false;
        pc.SetNormalCorrectAnimationState();
    });
    gameOverTimer.refresh();
}

void GameManager::advanceDie() {
    // Counts in GameTimer's time: with a need of 2, gameOver follows two game seconds after the
    // player went down.
    gameOverTimer.update(GameTimer::DeltaTime());
    if (gameOverTimer.completed()) gameOver();
}

void GameManager::gameOver() {
    aState = State::GameDie;
    // Held at once, without waiting for the next update; that update asks for the same pause
    // again, which setLevelPause ignores.
    setLevelPause(true);
    if (hooks().pauseAllSounds) hooks().pauseAllSounds();
    forEachLiving(PlayerLists::playersWithSeperate, [](LevelCharacter& pc) { pc.aState = PlayerState::died; });
    if (hm::GameObject* die = DieCanvas.get()) die->setActive(true);
}

void GameManager::StartOver() {
    // Set apart from StartOverAction, so update still moves the level from IntoScene to GameWorld
    // if that action has been replaced or is empty.
    isStartOver = true;
    if (StartOverAction) StartOverAction();
}

void GameManager::OKDieUI() {
    EndScene();
    if (OnPlayerDieRebackToGame) {
        hm::log::info("OnPlayerDieRebackToGame");
        // Moved out and cleared before the call, so the hook runs once and may install a new one
        // for the next death without losing it.
        auto hook = std::move(OnPlayerDieRebackToGame);
        OnPlayerDieRebackToGame = nullptr;
        hook();
    }
    Load();
}

void GameManager::Load() {
    // A slot that was never saved (or does not read back) leaves the tables alone; the level starts again.
    if (!SaveSystem(NowSaveBlockIndex).LoadAndRun()) scene::Restart();
}

// Hands the action to the stage command, to be run once the screen is black. If the relay or the
// canvas is missing, the action runs at once, so the scene change is not lost. BlackOverDoing has
// room for one action: a second request replaces one still waiting.
void GameManager::requestBlack(std::function<void()> action) {
    StageCommand* relay = aStageCommand.get();
    hm::GameObject* black = BlackCanvas.get();
    if (!relay || !black) {
        hm::log::warning("GameManager沒有黑幕或StageCommand，直接執行");
        action();
        return;
    }
    // Stored before the canvas is switched on, so the action is in place when the blackout begins.
    relay->BlackOverDoing = std::move(action);
    black->setActive(true);
}

void GameManager::Restart() {
    if (LevelCharacter* main = PlayerLists::The()) main->aState = PlayerState::Stop;
    requestBlack([self = hm::Handle<GameManager>(this)] {
        if (GameManager* manager = self.get()) manager->EndScene();
        scene::Restart();
    });
}

void GameManager::SceneReset() {
    if (LevelCharacter* main = PlayerLists::The()) main->aState = PlayerState::Stop;
    requestBlack([self = hm::Handle<GameManager>(this)] {
        if (GameManager* manager = self.get()) manager->EndScene();
        // Set before the reload, so the new level can see that it is a reset until its entry
        // clears the mark.
        SceneResetMode = true;
        scene::Restart();
    });
}

void GameManager::changeNewScene(std::string sceneName) {
    // Leaving GameWorld also stops downedCheck, so a player who goes down during the blackout does
    // not start the death sequence.
    aState = State::ChangingScene;
    forEachLiving(PlayerLists::playersWithSeperate, [](LevelCharacter& pc) { pc.aState = PlayerState::Stop; });
    // Has to be read before the load, while scene::Name() still gives the level being left.
    PreviousChangeScene = scene::Name();
    hm::log::info("紀錄上一次場景:" + PreviousChangeScene);
    requestBlack([self = hm::Handle<GameManager>(this), sceneName] {
        if (GameManager* manager = self.get()) manager->EndScene();
        MiddleScene::LoadNewScene(sceneName);
    });
}

void GameManager::TurnNewScene() {
    TurningNewScene = true;
    EndScene();
    // The preloaded scene is used only if it is the wanted one and at least 0.9 loaded. With "b"
    // preloaded, a turn to "b" at 0.9 activates it; at 0.5, or for a turn to "c", the way through
    // MiddleScene is taken.
    if (asyncOperation_ && preloadSceneName_ == TurnNewSceneName && asyncOperation_->progress() >= 0.9f) {
        asyncOperation_->setAllowActivation(true);
        hm::log::info("(使用預讀場景)");
        return;
    }
    MiddleScene::LoadNewScene(TurnNewSceneName);
}

void GameManager::keepCarriedItems() {
    for (const auto& entry : PlayerLists::players) {
        if (LevelCharacter* pc = entry.get()) ItemSystem::keepCarried(pc->PlayerIndex, pc->HasItems);
    }
}

void GameManager::EndScene() {
    // Reads the characters through the player list, so it must run before clearPlayers empties
    // that list.
    keepCarriedItems();
    if (hooks().endSceneRooms) hooks().endSceneRooms();
    PlayerLists::clearPlayers();
    MonsterChaseEnter = false;
    releaseHeldPauses();
    if (OnEndScene) {
        // Taken out before the call, so a second EndScene does not run the same handlers again.
        auto handlers = std::move(OnEndScene);
        OnEndScene = nullptr;
        handlers();
    }
}

void GameManager::preloadScene(std::string sceneName) {
    preloadSceneName_ = sceneName;
    hm::SceneManager* manager = hm::SceneManager::main();
    asyncOperation_ = manager ? manager->loadAsync(sceneName) : nullptr;
    if (!asyncOperation_) {
        hm::log::warning("預讀失敗 " + sceneName + " 不存在");
        return;
    }
    // Keeps the loaded scene from taking over until TurnNewScene or allowPreload lets it.
    asyncOperation_->setAllowActivation(false);
}

void GameManager::allowPreload() {
    if (asyncOperation_) asyncOperation_->setAllowActivation(true);
}

// Lets a monster follow the players into the next level: the object is kept across loads, and the
// "MonsterChasing" entry tells that level's entry to lock the door. Adding the same monster twice
// leaves one entry in each list.
void GameManager::AddChasingMonster(hm::GameObject* monster) {
    if (!monster) return;
    hm::log::info("新增追逐怪物:" + monster->name() + "。");
    DataCenter::setOrAddValueForBoolTable("MonsterChasing", true);
    hm::Handle<hm::GameObject> handle(monster);
    auto addOnce = [&](std::vector<hm::Handle<hm::GameObject>>& list) {
        if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
    };
    addOnce(CrossSceneObjectz);
    addOnce(ChasingMonsterz);
    monster->dontDestroyOnLoad();
}

void GameManager::RemoveChasingMonster(hm::GameObject* monster) {
    if (monster) hm::log::info("移除追逐怪物:" + monster->name() + "。");
    eraseAll(CrossSceneObjectz, monster);
    eraseAll(ChasingMonsterz, monster);
    // The chase ends only when the last monster is gone; until then the flag and the stored entry
    // stay as they are.
    if (ChasingMonsterz.empty()) {
        hm::log::info("已經沒有追逐怪物了。");
        if (GameManager* manager = the_.get()) manager->MonsterChaseEnter = false;
        DataCenter::setOrAddValueForBoolTable("MonsterChasing", false);
    }
    // Destroyed last, since the log and the list comparison above still need the object.
    if (monster) monster->world().destroy(monster);
}

void GameManager::RemoveChasingMonsters() {
    if (GameManager* manager = the_.get()) manager->MonsterChaseEnter = false;
    // RemoveChasingMonster erases from ChasingMonsterz, so the loop needs its own copy.
    const auto snapshot = ChasingMonsterz;
    for (const auto& entry : snapshot) {
        if (hm::GameObject* monster = entry.get()) RemoveChasingMonster(monster);
    }
    // If all entries were dead already, the loop removed nothing. With two such entries the list
    // still holds two, and this null call sweeps them out and clears the stored chase mark.
    if (!ChasingMonsterz.empty()) RemoveChasingMonster(nullptr);
}

void GameManager::WhenMonsterChasingLockDoor() {
    hm::GameObject* player = NowPlayer.get();
    hm::PhysicsWorld* physics = world().system<hm::PhysicsWorld>();
    if (!player || !physics) return;
    glm::vec3 at = player->transform().position();
    for (hm::Collider* collider : physics->overlapPointAll(glm::vec2(at), hm::kAllLayers, true)) {
        hm::GameObject& object = collider->gameObject();
        if (!object.alive()) continue;
        // Doors answer this by refusing to be examined for a few seconds.
        if (hm::sendMessage(object, "SetDelayCanSurvey")) hm::log::info("aSurveyObject.SetDelayCanSurvey();");
    }
}

void GameManager::callWaitSecond() {
    if (!gameObject().activeInHierarchy()) return;
    startRoutine(hitStop());
}

// Stops the game briefly after a hit, counting overlapping stops. With a stop of 0.2 s and hits at
// 0 and 0.1, the count is 2; the wake at 0.2 lowers it to 1 and the one at 0.3 to 0. Without a
// GameSystem, the timer restarts only at 0 and with no level pause held.
hm::Routine GameManager::hitStop() {
    ++heldHitStops_;
    if (GameSystem* system = GameSystem::active()) {
        system->holdPause(GameSystem::PauseReason::hitStop);
    } else if (GameTimer* timer = GameTimer::active()) {
        timer->setPlaying(false);
    }
    // Real seconds are needed, because a wait in game time would not end while the game is
    // stopped.
    co_await hm::realSeconds(playerHurtStopSecond);
    if (heldHitStops_ == 0) co_return;  // released already, with the level
    --heldHitStops_;
    if (GameSystem* system = GameSystem::active()) {
        system->releasePause(GameSystem::PauseReason::hitStop);
    } else if (GameTimer* timer = GameTimer::active(); timer && heldHitStops_ == 0 && !holdingLevelPause_) {
        timer->setPlaying(true);
    }
}

void GameManager::setLevelPause(bool hold) {
    // update asks on every frame; without this test each frame would add another hold or release
    // one that was not taken.
    if (hold == holdingLevelPause_) return;
    holdingLevelPause_ = hold;
    if (GameSystem* system = GameSystem::active()) {
        if (hold) {
            system->holdPause(GameSystem::PauseReason::levelState);
        } else {
            system->releasePause(GameSystem::PauseReason::levelState);
        }
    } else if (GameTimer* timer = GameTimer::active()) {
        // Without a GameSystem the timer is switched directly, so a hit stop still running must
        // keep it from starting.
        timer->setPlaying(!hold && heldHitStops_ == 0);
    }
}

// Called from EndScene, onDisable and onDestroy. The first call brings the flag and the counter to
// zero, so later calls release nothing twice. A hitStop routine that wakes afterwards sees the
// zero and ends.
void GameManager::releaseHeldPauses() {
    setLevelPause(false);
    GameSystem* system = GameSystem::active();
    for (; heldHitStops_ > 0; --heldHitStops_) {
        if (system) system->releasePause(GameSystem::PauseReason::hitStop);
    }
}

void GameManager::onDisable() {
    releaseHeldPauses();
}

void GameManager::onDestroy() {
    releaseHeldPauses();
    // The next scene's characters may already have registered: only the ones that went with this
    // level leave the lists.
    std::erase_if(PlayerLists::players, [](const hm::Handle<LevelCharacter>& h) { return !h; });
    std::erase_if(PlayerLists::playersWithSeperate, [](const hm::Handle<LevelCharacter>& h) { return !h; });
    // By identity: the handle no longer reaches a manager that is being destroyed.
    if (the_ == hm::Handle<GameManager>(this)) {
        // If the next level's manager has already registered in awake, this block is skipped and
        // its handle and toSave stay.
        the_.reset();
        toSave = nullptr;
    }
}

void GameManager::SetupPlayerControl(LevelCharacter& pc) {
    // PlayerIndex counts from 0 and the layer names from 1: index 0 uses "player-1-only". A
    // negative result leaves the UI on its layer.
    int layer = LayerMap::NameToLayer("player-" + std::to_string(pc.PlayerIndex + 1) + "-only");
    if (layer >= 0) SetLayerRecursively(pc.UI.get(), layer);
}

void GameManager::SetVentilationPipe(bool on) {
    if (hm::GameObject* mask = VentilationPipeWhenOnMask.get()) mask->setActive(on);
    if (hm::GameObject* mask = VentilationPipeWhenOffMask.get()) mask->setActive(!on);
}

void GameManager::SetLayerRecursively(hm::GameObject* object, int layer) {
    if (!object) return;
    object->setLayer(layer);
    for (hm::GameObject* child : object->children()) SetLayerRecursively(child, layer);
}

void GameManager::installSaveHooks() {
    // Marks the coming scene as loaded and empties the items of the first two characters, so a
    // later keepCarriedItems passes on nothing they held before the load. After EndScene the list
    // is empty and the loop does nothing.
    SaveSystem::hooks().afterLoad = [] {
        SceneResetMode = true;
        LoadMode = true;
        for (size_t i = 0; i < 2 && i < PlayerLists::players.size(); ++i) {
            if (LevelCharacter* pc = PlayerLists::players[i].get()) {
                hm::log::info("不執行存讀取玩家");
                pc->HasItems.clear();
            }
        }
    };
}

namespace {
// Sets the hook during static initialisation, so a load started before a level has run finds it
// too. awake later assigns the same function again; nothing adds up.
[[maybe_unused]] const bool saveHooksInstalled = (GameManager::installSaveHooks(), true);
}  // namespace

}  // namespace game
