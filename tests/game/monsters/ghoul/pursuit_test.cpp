// The ghoul on a fixed room graph, A - B - C with an isolated D (tests/fixtures/monsters/ghoul-rooms.json),
// at a fixed delta of 0.02 s: it starts in A, the player stands in C. It walks the path [B, C] through
// the doors, rests 3 s after every 5 s of walking with the time kept across doors, catches her at 0.3,
// and the catch plays through the black screen, the tally and the reset story.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/effects/a_sound.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/level/level_character.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/level/scene_lookup.h"
#include "game/monsters/ghoul/ghoul.h"
#include "game/monsters/ghoul/ghoul_rules.h"
#include "game/monsters/ghoul/tip_game1_sign.h"
#include "game/persistence/data_center.h"
#include "game/player/simple_player.h"
#include "game/story/many_avg_manager.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_pref_store.h"

namespace game {
namespace {

constexpr double kDelta = 0.02;
using Mode = Ghoul::Mode;

class Pursuit : public ::testing::Test {
  protected:
    void SetUp() override {
        hm::Assets::setMainRoot(HM_FIXTURES);
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        PlayerLists::clearPlayers();
        GameTimer::TotalTime = 0;
        input = &env.world.addSystem<hm::input::Input>();
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, hm::Assets::main());
        env.world.addSystem<hm::PhysicsWorld>();
        env.world.addSystem<hm::anim::AnimationSystem>();
        ASSERT_NE(scenes->loadFile("monsters/ghoul-rooms.json"), nullptr);
        ghoul = object("ghoul")->getComponent<Ghoul>();
        player = Player::active();
        ASSERT_NE(ghoul, nullptr);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override {
        PlayerLists::clearPlayers();
        DataCenter::GlobalDataFloatTable.clear();
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
    }
    hm::GameObject* object(const std::string& name) { return GameManagerLookup::QIVFind(name); }
    SmallScene* room(const std::string& name) { return object(name)->getComponent<SmallScene>(); }
    void step(int frames = 1) { env.step(frames, kDelta); }
    void tap(const char* key) {
        input->press(*hm::input::buttonIndex(key));
        step();
        input->release(*hm::input::buttonIndex(key));
        step();
    }
    std::string ghoulRoom() const {
        SmallScene* r = ghoul->inSmallScene.get();
        return r ? r->gameObject().name() : "none";
    }
    glm::vec3 at(const std::string& name) { return object(name)->transform().position(); }
    float reach() const {
        return planeDistance(ghoul->transform().position(), player->transform().position());
    }
    std::string animation() const { return ghoul->animator->currentStateName(); }
    // Puts the player into another room at a named spot, as a door would.
    void movePlayer(const std::string& spot, const std::string& to) {
        player->transform().setPosition(at(spot));
        SceneHelper::setPlayerScene(*player, room(to));
    }

    hm::test::TempPrefStore store;
    hm::test::ManualWorld env;
    hm::input::Input* input = nullptr;
    hm::SceneManager* scenes = nullptr;
    Ghoul* ghoul = nullptr;
    Player* player = nullptr;
};

// One frame of the hunt as the test saw it.
struct Frame {
    Mode mode;
    std::string room;
    float x;
};

TEST_F(Pursuit, ItWalksThePathThroughTheDoorsRestingByItsClockAndCatchesWithinReach) {
    hm::test::LogCapture log;
    step();
    ASSERT_EQ(ghoul->mode, Mode::searchingPlayer);
    ASSERT_EQ(ghoul->path.size(), 2u);
    EXPECT_EQ(ghoul->path[0].get(), room("B"));
    EXPECT_EQ(ghoul->path[1].get(), room("C"));
    EXPECT_EQ(ghoul->pathIndex, 0);

    std::vector<Frame> frames;
    // Where each frame began: the catch is tested before the frame's step.
    std::vector<float> reachAtStart;
    ASSERT_TRUE(ghoul->gameObject().activeSelf());
    for (int i = 0; i < 1500 && ghoul->gameObject().activeSelf(); ++i) {
        reachAtStart.push_back(reach());
        step();
        if (!ghoul->gameObject().activeSelf()) break;
        frames.push_back({ghoul->mode, ghoulRoom(), ghoul->transform().position().x});
    }
    ASSERT_FALSE(ghoul->gameObject().activeSelf()) << "caught within 30 s";
    ASSERT_GE(reachAtStart.size(), 2u);
    const float reachAtCatch = reachAtStart.back();
    const float reachBefore = reachAtStart[reachAtStart.size() - 2];

    // Rooms in order, each door passed once, landing on its Target.
    std::vector<std::string> rooms{"A"};
    for (const Frame& f : frames) {
        if (f.room != rooms.back()) rooms.push_back(f.room);
    }
    EXPECT_EQ(rooms, (std::vector<std::string>{"A", "B", "C"}));
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].room == frames[i - 1].room) continue;
        const std::string arrival = "arrive-" + frames[i].room + "-from-" + frames[i - 1].room;
        // The arrival frame may already have taken the first step out of the Target.
        EXPECT_NEAR(frames[i].x, at(arrival).x, 0.021f) << arrival;
    }

    // Walking and resting: every rest lasts 3 s (150 frames), every walk between rests 5 s (250).
    struct Run {
        bool resting;
        int length;
        std::string room;
    };
    std::vector<Run> runs;
    for (const Frame& f : frames) {
        bool resting = f.mode == Mode::rest;
        if (runs.empty() || runs.back().resting != resting) runs.push_back({resting, 0, f.room});
        ++runs.back().length;
    }
    ASSERT_GE(runs.size(), 4u);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "run " << i);
        // The first walk also counts the frame of the search; a rest's last frame turns back to walking.
        EXPECT_NEAR(runs[i].length, runs[i].resting ? 150 : 250, 2);
    }
    // 2.7 s in A and then 2.3 s more in B: the first rest comes in B, so the clock kept running
    // across the door (with a fresh clock B's 4.2 s of walking would never rest).
    EXPECT_TRUE(runs[1].resting);
    EXPECT_EQ(runs[1].room, "B");

    // Caught the frame it came within reach.
    EXPECT_LE(reachAtCatch, 0.3f);
    EXPECT_GT(reachBefore, 0.3f);
    EXPECT_TRUE(log.contains("處刑"));
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ghoul-kill"), 1);
    EXPECT_EQ(ghoul->mode, Mode::judgePlaer);
    EXPECT_FALSE(ghoul->enabled());
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_FALSE(player->controllable);
    hm::GameObject& kill = *object("ghoul-kill-picture");
    EXPECT_TRUE(kill.activeSelf());
    EXPECT_EQ(kill.parent(), &room("C")->gameObject());
    EXPECT_FLOAT_EQ(kill.transform().position().x, ghoul->transform().position().x);
    EXPECT_FALSE(object("heartbeat")->activeSelf());
    EXPECT_FALSE(object("steps")->activeSelf());
}

TEST_F(Pursuit, TheCatchGoesBlackShowsTheTallyAndTheResetStoryPutsEveryoneBack) {
    DataCenter::setOrAddValueForFloatTable("ghoul-kill", 2);
    // She stands in A next to it: caught at once.
    movePlayer("player-reset", "A");
    player->transform().setPosition(ghoul->transform().position() + glm::vec3(0.2f, 0, 0));
    step();
    ASSERT_EQ(ghoul->mode, Mode::judgePlaer);
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ghoul-kill"), 3);
    hm::anim::Animator& fader = *GameSystem::active()->animator;
    TipGame1Sign& tally = *object("tally")->getComponent<TipGame1Sign>();

    // Frames until each change shows (the catch was frame 0).
    auto framesUntil = [&](auto done) {
        int frames = 0;
        while (!done() && frames < 1000) {
            step();
            ++frames;
        }
        return frames;
    };
    const int black = framesUntil([&] { return fader.currentStateName() == "to-black"; });
    EXPECT_NEAR(black, 100, 2) << "black 2 s after the catch";
    EXPECT_FALSE(tally.gameObject().activeSelf());
    const int clear = framesUntil([&] { return fader.currentStateName() == "to-clear"; });
    EXPECT_NEAR(clear, 50, 2) << "clear 1 s later";
    ASSERT_TRUE(tally.gameObject().activeSelf()) << "with the tally on";
    EXPECT_EQ(tally.replayCount, 3);

    // Two marks whole, the third fading in over 5 s, the rest hidden; a confirm meanwhile is ignored.
    auto alpha = [&](int mark) { return object("mark-" + std::to_string(mark))->getComponent<hm::ui::UIImage>()->color.a; };
    EXPECT_EQ(alpha(1), 1);
    EXPECT_EQ(alpha(2), 1);
    EXPECT_LT(alpha(3), 0.05f);
    EXPECT_EQ(alpha(4), 0);
    step(100);
    EXPECT_NEAR(alpha(3), 0.4f, 0.01f);
    tap("e");
    EXPECT_TRUE(tally.gameObject().activeSelf()) << "a confirm during the fade is ignored";
    EXPECT_EQ(tally.stateStep, 0);
    step(150);
    EXPECT_EQ(tally.stateStep, 1) << "whole after 5 s";
    EXPECT_EQ(alpha(3), 1);
    EXPECT_EQ(alpha(10), 0);
    EXPECT_FALSE(player->controllable);

    // One confirm closes the tally and starts the reset story, without confirming its first line.
    AVGSystem& big = *ManyAvgManager::active()->GetBigAvg();
    tap("e");
    EXPECT_FALSE(tally.gameObject().activeSelf());
    ASSERT_TRUE(big.inProgress());
    EXPECT_EQ(big.Index, 0) << "the first line is still shown";
    EXPECT_TRUE(ghoul->gameObject().activeSelf());
    EXPECT_FALSE(ghoul->enabled()) << "it waits for the story";
    EXPECT_FALSE(object("ghoul-kill-picture")->activeSelf());
    EXPECT_EQ(ghoulRoom(), "A");
    EXPECT_EQ(ghoul->transform().position(), at("ghoul-reset"));
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(player->inSmallScene.get(), room("A"));
    EXPECT_NEAR(player->transform().position().x, at("player-reset").x, 1e-4f);
    EXPECT_FALSE(player->controllable);
    EXPECT_LT(player->transform().localScale().x, 0) << "she faces the ghoul, on her left";
    EXPECT_GT(ghoul->transform().localScale().x, 0) << "it faces her";

    for (int i = 0; i < 600 && big.inProgress(); ++i) {
        if (big.wouldAdvanceOnConfirm()) {
            tap("e");
        } else {
            step();
        }
    }
    ASSERT_FALSE(big.inProgress());
    step();
    EXPECT_TRUE(player->controllable);
    EXPECT_TRUE(ghoul->enabled());
    EXPECT_NE(ghoul->mode, Mode::judgePlaer);
    EXPECT_LE(ghoul->nowWalkTime, 0.05f) << "a fresh walk clock";
    EXPECT_TRUE(object("heartbeat")->activeSelf()) << "its sounds come back with the hunt";
    EXPECT_TRUE(object("steps")->activeSelf());
}

TEST_F(Pursuit, ItScreamsThroughADoorOnlyWhileThePlayerIsControllable) {
    ASound& scream = *object("scream")->getComponent<ASound>();
    step();
    int frames = 0;
    while (ghoulRoom() == "A" && frames++ < 400) step();
    ASSERT_EQ(ghoulRoom(), "B");
    EXPECT_TRUE(scream.isPlaying());
    scream.stop();

    // Held by a scripted walk (not controllable, but simulated) the hunt goes on in silence.
    player->controllable = false;
    player->simulate = true;
    frames = 0;
    while (ghoulRoom() == "B" && frames++ < 1000) step();
    ASSERT_EQ(ghoulRoom(), "C");
    EXPECT_FALSE(scream.isPlaying());
}

TEST_F(Pursuit, AForbiddenDoorIsWalkedUpToAndNeverPassed) {
    ghoul->forbidScenez = {"C"};
    step(60 * 50);  // a minute
    EXPECT_EQ(ghoulRoom(), "B");
    EXPECT_NEAR(ghoul->transform().position().x, at("door-to-C").x, 0.3f);
    EXPECT_TRUE(player->gameObject().activeSelf());
    // Standing at the door it still keeps its clock: resting, then walking on the spot.
    int rests = 0;
    for (int i = 0; i < 400; ++i) {
        step();
        rests += ghoul->mode == Mode::rest;
    }
    EXPECT_NEAR(rests, 150, 2);
}

TEST_F(Pursuit, AnUnreachablePlayerIsSearchedForEverySecondFrameAndTheGhoulStays) {
    movePlayer("in-D", "D");
    const glm::vec3 start = ghoul->transform().position();
    std::vector<Mode> modes;
    for (int i = 0; i < 20; ++i) {
        step();
        modes.push_back(ghoul->mode);
    }
    for (size_t i = 1; i < modes.size(); ++i) {
        EXPECT_NE(modes[i], modes[i - 1]);
        EXPECT_TRUE(modes[i] == Mode::none || modes[i] == Mode::goToPlayer);
    }
    EXPECT_EQ(ghoul->transform().position(), start);
    EXPECT_EQ(ghoulRoom(), "A");
}

TEST_F(Pursuit, ItFreezesWhileThePlayerIsNeitherControllableNorSimulated) {
    step(30);
    ASSERT_EQ(animation(), "walk");
    player->controllable = false;
    player->simulate = false;
    step();
    const glm::vec3 frozen = ghoul->transform().position();
    const Mode mode = ghoul->mode;
    const float walked = ghoul->nowWalkTime;
    step(300);
    EXPECT_EQ(ghoul->transform().position(), frozen);
    EXPECT_EQ(ghoul->mode, mode);
    EXPECT_EQ(ghoul->nowWalkTime, walked);
    EXPECT_EQ(animation(), "stand");
    // Not even within reach does it catch her while she is held.
    movePlayer("player-reset", "A");
    player->transform().setPosition(frozen + glm::vec3(0.1f, 0, 0));
    step(50);
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_NE(ghoul->mode, Mode::judgePlaer);
    player->controllable = true;
    step();
    EXPECT_EQ(ghoul->mode, Mode::judgePlaer) << "caught once she moves again";
}

TEST_F(Pursuit, AGhoulDestroyedDuringItsWaitShowsNoTally) {
    TipGame1Sign& tally = *object("tally")->getComponent<TipGame1Sign>();
    movePlayer("player-reset", "A");
    player->transform().setPosition(ghoul->transform().position() + glm::vec3(0.1f, 0, 0));
    step();
    ASSERT_EQ(ghoul->mode, Mode::judgePlaer);
    step(50);
    env.world.destroy(&ghoul->gameObject());
    step(200);
    EXPECT_FALSE(tally.gameObject().activeSelf()) << "the wait on the game system ended with it";
}

TEST_F(Pursuit, AGhoulDestroyedWhileTheTallyShowsIsNotCalledWhenItCloses) {
    TipGame1Sign& tally = *object("tally")->getComponent<TipGame1Sign>();
    movePlayer("player-reset", "A");
    player->transform().setPosition(ghoul->transform().position() + glm::vec3(0.1f, 0, 0));
    step();
    ASSERT_EQ(ghoul->mode, Mode::judgePlaer);
    step(150 + 260);
    ASSERT_TRUE(tally.gameObject().activeSelf());
    ASSERT_EQ(tally.stateStep, 1);
    env.world.destroy(&ghoul->gameObject());
    step();
    tally.onSpaceButtonDown();
    step(5);
    EXPECT_FALSE(tally.gameObject().activeSelf());
    EXPECT_FALSE(player->gameObject().activeSelf()) << "no reset ran";
}

}  // namespace
}  // namespace game
