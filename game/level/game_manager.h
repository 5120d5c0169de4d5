#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/level/game_manager_state.h"
#include "game/level/level_character.h"
#include "game/level/scene_lookup.h"

namespace game {

class StageCommand;

// The level manager: one per playable level. It runs the entry sequence (collision layers, play mode,
// arrival point, chase lock, autosave), the level state that holds or releases game time, the downed
// check and the game-over screen, restarts, resets and scene turns, the registry of chasing monsters and
// the hit-stop. Static facts that cross scenes live in GameManagerState; the name lookup in
// GameManagerLookup.
//
// Seams for pieces built later (empty hooks do nothing):
// - hooks().switchViews: the view manager's split or single view, chosen at entry by the play mode.
// - hooks().endSceneRooms: what the rooms switch off when the scene ends.
// - hooks().pauseAllSounds: the sound manager's pause at game over.
class GameManager : public hm::Behaviour, public GameManagerState, public GameManagerLookup {
    HM_TYPE(GameManager)
    static void reflect(hm::TypeBuilder<GameManager>& t);

    enum class State {
        GameWorld = 0,
        GameDie = 1,
        ItemMenu = 2,
        QTE = 3,
        EscapeMenu = 4,
        ChangingScene = 5,
        IntoScene = 6,
        intoDie = 7,
    };
    enum class RunMode { test = 0, halfReal = 1, Real = 2 };
    using PlayerFaceTo = FaceTo;
    enum class Character { Man = 0, Woman = 1, SceneSet = 2 };
    enum class View { split = 0, down = 1 };

    struct Hooks {
        std::function<void(View)> switchViews;
        std::function<void()> endSceneRooms;
        std::function<void()> pauseAllSounds;
    };
    static Hooks& hooks();

    // The level manager of the current scene; when none is stored, the first one in the loaded scenes.
    static GameManager* The();
    static void The(GameManager* manager) { the_ = hm::Handle<GameManager>(manager); }

    State aState = State::GameWorld;
    Mode mode = Mode::onePlayer;
    RunMode runMode = RunMode::Real;
    hm::Handle<StageCommand> aStageCommand;
    hm::Handle<hm::GameObject> DieCanvas, BlackCanvas, StartCanvas;
    hm::Handle<hm::GameObject> NowPlayer, PlayerMan, PlayerWoman;
    bool MonsterChaseEnter = false;
    bool TurningNewScene = false;
    std::string TurnNewSceneName;
    std::function<void()> OnEndScene;
    std::function<void()> StartOverAction;
    bool isStartOver = false;
    bool someoneDie = false;
    CustumTimer gameOverTimer{0, 2};
    hm::Handle<hm::GameObject> SaveUI;
    float realSaveDelayTime = 1;
    float SaveShowTime = 2;
    float playerHurtStopSecond = 0.25f;
    hm::Handle<hm::GameObject> VentilationPipeWhenOnMask, VentilationPipeWhenOffMask;
    // The screen effect of night vision; a separation switches it (FixSetting::openNightVision).
    hm::Handle<hm::Behaviour> nightVisionEffect;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    void StartOver();
    void gameOver();
    void Restart();
    void SceneReset();
    void changeNewScene(std::string sceneName);
    void TurnNewScene();
    void EndScene();
    // The players' carried items into the float table (ItemSystem::keepCarried), for the next scene
    // and the save.
    void keepCarriedItems();
    void OKDieUI();
    void Load();
    void ToSave();

    static void AddChasingMonster(hm::GameObject* monster);
    static void RemoveChasingMonster(hm::GameObject* monster);
    static void RemoveChasingMonsters();
    void WhenMonsterChasingLockDoor();

    void preloadScene(std::string sceneName);
    void allowPreload();
    const std::string& preloadSceneName() const { return preloadSceneName_; }

    // The hit-stop: game time freezes for playerHurtStopSecond of real time.
    void callWaitSecond();
    void SetupPlayerControl(LevelCharacter& pc);
    void SetVentilationPipe(bool on);
    static void SetLayerRecursively(hm::GameObject* object, int layer);

    // Installs the save-slot hook that marks a loaded game and empties carried items.
    static void installSaveHooks();

  private:
    hm::Routine entry();
    hm::Routine saveRoutine();
    hm::Routine hitStop();
    void requestBlack(std::function<void()> action);
    void downedCheck();
    void advanceDie();
    void setLevelPause(bool hold);
    void releaseHeldPauses();

    static inline hm::Handle<GameManager> the_;
    std::string preloadSceneName_;
    std::shared_ptr<hm::SceneLoad> asyncOperation_;
    bool holdingLevelPause_ = false;
    int heldHitStops_ = 0;
};

}  // namespace game
