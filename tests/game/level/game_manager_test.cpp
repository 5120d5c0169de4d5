/*
 * Plays whole level scenes frame by frame and checks what the level manager does to the
 * characters, the static state and the stored tables. Requests such as the mode, the arrival place
 * or the save slot are set before the load, because the entry routine reads them. The tests then
 * step until the manager reaches the state they want, from IntoScene to GameWorld and, once the
 * players are down, through intoDie to GameDie. Durations are counted in frames at 60 a second,
 * with a few frames of tolerance.
 */
#include "game/level/game_manager.h"

#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/layer_map.h"
#include "game/level/game_system.h"
#include "tests/game/player/level_fixture.h"

// The level manager of the boiler-room level: its entry routine, the autosave, the downed check and
// the die screen's continue.
namespace game::test {
namespace {

class Level : public LevelWorld {
  public:
    // Loads the level and, before its first frame, adds a second character (index 1) beside the first.
    PlayerControl* loadWithTwoPlayers() {
        // A failed load gives null, which callers must check before they use the second character.
        if (!scenes->load("player-level")) return nullptr;
        hm::GameObject* first = w.world.find("Player");
        hm::GameObject* copy = nullptr;
        {
            hm::World::Construction construction(w.world);
            copy = w.world.instantiate(*first);
            // The copy starts with the first player's index and UI, so both are changed before the
            // construction scope closes and before any frame runs. Otherwise two characters would
            // claim index 0 and share one UI.
            copy->getComponent<PlayerControl>()->PlayerIndex = 1;
            copy->getComponent<PlayerControl>()->UI.reset();
        }
        return copy->getComponent<PlayerControl>();
    }
    static bool listed(const std::vector<hm::Handle<LevelCharacter>>& list, PlayerControl* pc) {
        return std::find(list.begin(), list.end(), hm::Handle<LevelCharacter>(pc)) != list.end();
    }
    // Counts the log lines that contain the save message, at most one per line, so a test can tell
    // a single save from a repeated one.
    int saves(const hm::test::LogCapture& log) {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.find(" 存檔") != std::string::npos;
        return n;
    }
};

TEST_F(Level, OnePlayerModeDropsTheSecondCharacterBeforeTheListsAreFilled) {
    struct Case {
        const char* name;
        std::optional<float> storedMode;
        bool keepsSecond;
        float storedAfter;
    };
    const Case cases[] = {{"no stored mode: the editor's one player", std::nullopt, false, 0},
                          {"stored one player", 0.0f, false, 0},
                          {"stored two players over the editor's one", 1.0f, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and the same statics, so each begins by clearing what the last
        // one stored.
        resetStatics();
        if (c.storedMode) DataCenter::GlobalDataFloatTable.set("GameManager.mode", *c.storedMode);
        GameManagerState::CrossSceneFullHp = true;
        PlayerControl* second = loadWithTwoPlayers();
        ASSERT_NE(second, nullptr);
        // Lowered after the load but before the first frame, so the full value checked below can
        // only come from the entry routine.
        player()->HP.V(2);
        step();
        // In the case with no stored mode the key is absent before the load, so this also shows
        // that the manager writes the mode it settled on back to the table.
        EXPECT_EQ(*DataCenter::GlobalDataFloatTable.find("GameManager.mode"), c.storedAfter);
        EXPECT_EQ(second->gameObject().activeSelf(), c.keepsSecond);
        EXPECT_EQ(listed(PlayerLists::players, second), c.keepsSecond);
        EXPECT_EQ(listed(PlayerLists::playersWithSeperate, second), c.keepsSecond);
        EXPECT_EQ(PlayerLists::playersWithSeperate.size(), c.keepsSecond ? 2u : 1u);
        EXPECT_EQ(player()->HP.V(), player()->HP.max) << "the main player's hit points refilled";
        GameManagerState::CrossSceneFullHp = false;
    }
}

TEST_F(Level, TheEntryRoutineSetsTheLevelUpAndGivesControlWhenTheOpeningEnds) {
    hm::test::LogCapture log;
    // These are one-time requests to the next scene. The checks below expect the entry to use them
    // up: both flags fall back to false, and the place name moves to PreviousPlayerGoToPosition
    // and leaves an empty string.
    GameManagerState::PlayerGoToPosition = "Ladder";
    GameManagerState::LoadMode = GameManagerState::SceneResetMode = true;
    load("player-level");
    using L = LayerMap;
    const std::pair<int, int> ignored[] = {{L::player1, L::player1},    {L::player2, L::player2},
                                           {L::player1, L::player2},    {L::Clip, L::player1},
                                           {L::Clip, L::player2},       {L::Monster, L::Monster},
                                           {L::Monster, L::MonsterDie}, {L::Monster, L::PenetrateAirGround},
                                           {L::Monster, L::SceneItem},  {L::player1, L::SceneItem},
                                           {L::player2, L::SceneItem}};
    for (auto [a, b] : ignored) EXPECT_TRUE(physics->getIgnoreLayerCollision(a, b)) << a << " " << b;
    // A pair that must still collide, so the loop above cannot pass just because every pair is
    // ignored.
    EXPECT_FALSE(physics->getIgnoreLayerCollision(L::player1, L::Ground));
    EXPECT_EQ(manager()->aState, GameManager::State::IntoScene);
    EXPECT_FALSE(player()->Controllable);
    EXPECT_FALSE(GameManagerState::LoadMode);
    EXPECT_FALSE(GameManagerState::SceneResetMode);
    // Only the presence of the key is checked, not its value.
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.find("MonsterChasing") != nullptr, true);
    EXPECT_NEAR(x(), w.world.find("Ladder")->transform().position().x, 1e-4f) << "arrived at the named place";
    EXPECT_EQ(GameManagerState::PreviousPlayerGoToPosition, "Ladder");
    EXPECT_TRUE(GameManagerState::PlayerGoToPosition.empty());

    int opening = stepUntil([&] { return manager()->aState == GameManager::State::GameWorld; }, 200);
    EXPECT_NEAR(opening, 60, 3) << "the one-second opening";
    EXPECT_TRUE(player()->Controllable);
    EXPECT_TRUE(manager()->isStartOver);

    // A name that is not in the scene keeps the scene's own start and says so.
    resetStatics();
    GameManagerState::PlayerGoToPosition = "Nowhere";
    load("player-level");
    EXPECT_NEAR(x(), 2, 1e-3f);
    EXPECT_TRUE(log.contains("[ERROR]不正確定移動目的地，所以位置使用場景預設位置。"));
}

TEST_F(Level, TheAutosaveWaitsOneSecondOfGameTimeAndItsNoticeTwoSecondsOfRealTime) {
    hm::test::LogCapture log;
    GameManagerState::NowSaveBlockIndex = 3;
    load("player-level");
    hm::GameObject* notice = w.world.find("SaveUI");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    // Game time held still for half a second first: the save waits for game time, not frames.
    GameSystem* system = GameSystem::active();
    // These 30 frames are not part of the count taken next. A save that counted frames would come
    // about 30 frames after the release instead of 60.
    system->holdPause(GameSystem::PauseReason::hitStop);
    step(30);
    system->releasePause(GameSystem::PauseReason::hitStop);
    int saved = stepUntil([&] { return saves(log) > 0; }, 200);
    EXPECT_NEAR(saved, 60, 2);
    EXPECT_TRUE(SaveSystem(3).IsExit());
    EXPECT_TRUE(notice->activeSelf());
    // Counting starts at the frame of the save, so 120 frames are the notice's own two seconds and
    // do not include the wait before it.
    int shown = stepUntil([&] { return !notice->activeSelf(); }, 300);
    EXPECT_NEAR(shown, 120, 2) << "two seconds of real time after the save";
    // Long enough for a save that repeated every second to show up about three more times.
    step(200);
    EXPECT_EQ(saves(log), 1) << "one save per entry";
}

// A story scene after a level saves through the save system: the level's manager, gone with its scene,
// no longer answers the story's save (which then did nothing).
TEST_F(Level, AManagerThatIsGoneLeavesNoSaveAndNoManagerBehind) {
    startLevel();
    // Checked while the level is alive, so the empty values after the scene change show that
    // leaving it cleared them, not that they were never set.
    ASSERT_TRUE(GameManagerState::toSave);
    ASSERT_NE(GameManager::The(), nullptr);
    ASSERT_NE(scenes->load("story-hall"), nullptr);
    step(2);
    EXPECT_EQ(GameManager::The(), nullptr);
    EXPECT_FALSE(GameManagerState::toSave);
}

TEST_F(Level, TwoPlayersDownInOneFrameGiveOneGameOverAfterOneTimerLength) {
    // Stored before the load, because in one-player mode the second character would be switched
    // off on entry.
    DataCenter::GlobalDataFloatTable.set("GameManager.mode", 1);
    PlayerControl* second = loadWithTwoPlayers();
    ASSERT_NE(second, nullptr);
    step();
    ASSERT_GE(stepUntil([&] { return manager()->aState == GameManager::State::GameWorld; }, 200), 0);
    player()->HP.V(0);
    second->HP.V(0);
    int intoDie = 0, frames = 0, dieAt = -1;
    GameManager::State last = manager()->aState;
    for (; frames < 300 && dieAt < 0; ++frames) {
        step();
        GameManager::State now = manager()->aState;
        // Counts entries into the state rather than frames spent in it, so a second downed player
        // restarting the sequence would give 2.
        if (now == GameManager::State::intoDie && last != now) ++intoDie;
        if (now == GameManager::State::GameDie) dieAt = frames;
        last = now;
    }
    EXPECT_EQ(intoDie, 1);
    EXPECT_EQ(player()->aState, PlayerState::died);
    EXPECT_EQ(second->aState, PlayerState::died);
    // 1.5 s at 60 frames a second is 90 frames. Two timers run one after the other would take
    // about 180, which still fits in the 300-frame limit and so would be caught here.
    EXPECT_NEAR(dieAt, 1.5f * 60, 3) << "the level's gameOverTimer, once";
    EXPECT_FALSE(GameTimer::active()->Playing());
}

TEST_F(Level, ContinuingFromASlotNeverSavedRestartsTheLevelAndKeepsTheTables) {
    startLevel();
    DataCenter::setOrAddValueForBoolTable("story-switch", true);
    GameManagerState::NowSaveBlockIndex = 6;
    // The test depends on slot 6 being empty; with a save in it, continuing would have something
    // to load.
    ASSERT_FALSE(SaveSystem(6).IsExit());
    // Moved well away from the start at x 2, so that ending up there again proves a restart.
    placeAt(8, kCorridor);
    manager()->OKDieUI();
    step(2);
    EXPECT_TRUE(*DataCenter::GlobalDataBoolTable.find("story-switch")) << "the tables are left alone";
    // The player is looked up again after the restart, since the earlier object went with the old
    // scene.
    ASSERT_NE(player(), nullptr);
    EXPECT_NEAR(x(), 2, 0.01f) << "the level started again";
}

}  // namespace
}  // namespace game::test
