// Separation in the real one-player level: calling the other self up, swapping control, the recall by
// holding, calling it off, and the recalls forced by a hurt or by the separation switch going off.
#include <string>
#include <vector>

#include "game/persistence/data_center.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// Records each camera change as "clone" or "body", so a test can compare the whole sequence of
// swaps and not just the last target. The helpers work the separation key the way a player does,
// by holding or tapping it for a number of frames.
class Separation : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // The hook is shared by all players and the replacement refers to this fixture, so it is
        // put back in TearDown, which also runs when an assertion in SetUp fails.
        savedHook = PlayerControl::separationHooks().cameraFollow;
        PlayerControl::separationHooks().cameraFollow = [this](PlayerControl& body, PlayerControl& target) {
            EXPECT_EQ(&body, this->body());
            followed.push_back(target.IsSeparate ? "clone" : "body");
        };
        load("boiler-room-separation");
        ASSERT_GE(stepUntil([&] { return body() && body()->Controllable; }, 200), 0);
        step(5);
    }
    void TearDown() override {
        PlayerControl::separationHooks().cameraFollow = savedHook;
        LevelWorld::TearDown();
    }

  public:
    // These two are public because the causes in the forced-recall test reach them through a
    // Separation reference, from outside the class.
    PlayerControl* body() { return PlayerControl::The(); }
    // Null before the call, after the recall, and when there is no body.
    PlayerControl* clone() { return body() ? body()->separatePlayerControl.get() : nullptr; }

  protected:
    bool nightVision() { return GameManager::QIVFind("NightVision")->activeSelf(); }
    bool full(PlayerControl& pc, const char* state) {
        return pc.aThreePartAniamtorController.CheckFullState(state);
    }
    // Holds the separation key until the other self stands there.
    void callUp() {
        hold("space");
        // A timeout gives -1, so the lower bound of 55 catches a clone that never comes as well as
        // one that comes too early.
        ASSERT_GE(stepUntil([&] { return clone() != nullptr; }, 90), 55)
            << "the key is held for the timer's cycle";
        release("space");
        step();
    }
    void tapSpace() {
        hold("space");
        // Three frames are 0.05 s, far below the 17 frames that still do not start a recall.
        step(3);
        release("space");
        step();
    }
    std::vector<std::string> followed;
    std::function<void(PlayerControl&, PlayerControl&)> savedHook;
};

TEST_F(Separation, AnEarlyReleaseCallsNothingUp) {
    hold("space");
    // About half the time callUp needs, so the body is in the middle of calling.
    step(30);
    EXPECT_EQ(body()->separateMode, PlayerControl::SeparateMode::becoming);
    EXPECT_TRUE(full(*body(), "call"));
    EXPECT_EQ(body()->velocity(), glm::vec2(0.0f));
    release("space");
    step();
    EXPECT_EQ(body()->separateMode, PlayerControl::SeparateMode::none);
    EXPECT_TRUE(full(*body(), "stand"));
    // Another second passes, so a clone that was merely delayed by the release would show up.
    step(60);
    EXPECT_EQ(clone(), nullptr);
    EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 1u);
}

TEST_F(Separation, TheCloneStandsBesideTheBodyInTheFullListOnly) {
    // A level entered crawling (through a pipe) made every clone crawl; a clone starts upright.
    GameManager::NewSceneState = PlayerState::Crawl;
    callUp();
    ASSERT_NE(clone(), nullptr);
    step(2);
    EXPECT_EQ(clone()->aState, PlayerState::Normal);
    EXPECT_TRUE(clone()->IsSeparate);
    // The body is its own mainPlayerControl, so following that link from either of the two leads
    // to the body.
    EXPECT_EQ(clone()->mainPlayerControl.get(), body());
    EXPECT_EQ(body()->mainPlayerControl.get(), body());
    EXPECT_EQ(clone()->transform().position().x, body()->transform().position().x);
    // The clone is left out of players() and The(), while playersWithSeperate() and
    // doForAllPlayers() include it.
    EXPECT_EQ(PlayerControl::players().size(), 1u);
    EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 2u);
    EXPECT_EQ(PlayerControl::The(), body());
    int reached = 0;
    PlayerControl::doForAllPlayers([&](PlayerControl&) { ++reached; });
    EXPECT_EQ(reached, 2);
    glm::vec3 both = body()->transform().position();
    // Both stand at the same x, so a point 3 units to the right is equally far from either.
    EXPECT_EQ(PlayerControl::getNearestPlayerControl(both.x + 3, both.y), body())
        << "a tie goes to the earlier one";
    EXPECT_FALSE(body()->Controllable);
    EXPECT_TRUE(clone()->Controllable);
    EXPECT_TRUE(nightVision());
    EXPECT_TRUE(GameManager::QIVFind("SeparateSign")->activeSelf());
    EXPECT_EQ(followed, (std::vector<std::string>{"clone"}));

    // The clone walks with the same keys; the body stays.
    float bodyX = body()->transform().position().x;
    hold("d");
    step(30);
    release("d");
    // Thirty frames at the full 2.6 units a second would be 1.3 units; 0.8 leaves room for getting
    // up to speed.
    EXPECT_GT(clone()->transform().position().x, bodyX + 0.8f);
    EXPECT_FLOAT_EQ(body()->transform().position().x, bodyX);
}

TEST_F(Separation, TapsSwapControlTheCameraAndNightVisionAndSwapBack) {
    callUp();
    tapSpace();
    EXPECT_TRUE(body()->Controllable);
    EXPECT_FALSE(clone()->Controllable);
    EXPECT_FALSE(nightVision());
    // Handing control back does not end the separation: the mode stays, and the clone remains
    // where it was.
    EXPECT_EQ(body()->separateMode, PlayerControl::SeparateMode::separate);
    tapSpace();
    EXPECT_FALSE(body()->Controllable);
    EXPECT_TRUE(clone()->Controllable);
    EXPECT_TRUE(nightVision());
    EXPECT_EQ(followed, (std::vector<std::string>{"clone", "body", "clone"}));
    EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 2u);
}

TEST_F(Separation, HoldingRecallsAndTheRecallsEndClosesTheSeparation) {
    callUp();
    hold("space");
    step(17);  // 0.28 s: not yet
    EXPECT_FALSE(full(*clone(), "call-in"));
    // With 17 frames too few and 19 enough, the limit lies around 0.3 s, which is 18 frames.
    step(2);
    EXPECT_TRUE(full(*clone(), "call-in"));
    EXPECT_TRUE(body()->RecallAnimator->isState("recall"));
    // During the recall neither of the two can be moved.
    EXPECT_FALSE(body()->Controllable || clone()->Controllable);
    // The key stays down until the clone is gone, because letting go earlier calls the recall off.
    ASSERT_GE(stepUntil([&] { return clone() == nullptr; }, 90), 0)
        << "the recall picture ends the separation";
    release("space");
    step();
    EXPECT_EQ(body()->separateMode, PlayerControl::SeparateMode::none);
    EXPECT_TRUE(body()->Controllable);
    EXPECT_FALSE(nightVision());
    EXPECT_FALSE(GameManager::QIVFind("SeparateSign")->activeSelf());
    EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 1u);
    EXPECT_EQ(followed.back(), "body");
    EXPECT_FALSE(body()->SeparateReal);
}

TEST_F(Separation, ReleasingAfterTheLimitCallsTheRecallOff) {
    callUp();
    hold("space");
    // Five frames past the 19 that were seen to start a recall, yet well before it ends.
    step(24);  // 0.4 s: the recall has begun
    EXPECT_TRUE(full(*clone(), "call-in"));
    release("space");
    step();
    EXPECT_EQ(body()->separateMode, PlayerControl::SeparateMode::separate);
    // The clone had control before the key went down, so it has it again and the body does not.
    EXPECT_FALSE(body()->Controllable);
    EXPECT_TRUE(clone()->Controllable) << "each gets back the control it had";
    EXPECT_FALSE(body()->RecallAnimator->isState("recall"));
    // As many frames as a held recall is given to finish, so one still running in the background
    // would have removed the clone by now.
    step(90);
    EXPECT_NE(clone(), nullptr);
}

// Whatever the cause, the way back is the same: the separation goes into backing, the clone is
// switched off in its hurt pose, and it disappears some frames later. The cases differ in what the
// body loses and whether it is pushed. hpLost is measured on the body, even when the clone takes
// the hit.
TEST_F(Separation, AHurtOrTheSwitchGoingOffRecallsByForce) {
    struct Case {
        const char* name;
        std::function<void(Separation&)> cause;
        float hpLost;
        bool bodyPushed;
    };
    const Case cases[] = {
        {"the body is hurt",
         [](Separation& t) {
             // A push without a source still moves the body sideways.
             t.body()->BeHurtAndRepel(2, nullptr, {3, 3});
         },
         2, true},
        {"the clone is hurt",
         [](Separation& t) {
             // Three points against the clone cost the body just one.
             t.clone()->BeHurtAndRepel(3, nullptr, {3, 3});
         },
         1, false},
        {"the switch goes off",
         [](Separation&) { DataCenter::setOrAddValueForBoolTable("PlayerControl.canUseSeparate", false); }, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, since SetUp has emptied the table and a case may turn the switch
        // off.
        DataCenter::setOrAddValueForBoolTable("PlayerControl.canUseSeparate", true);
        step(70);  // past the body's invulnerability
        callUp();
        ASSERT_NE(clone(), nullptr);
        float hp = body()->HP.V();
        c.cause(*this);
        // The recall is seen one step after the cause. The clone must still exist then, as the
        // checks below look at it.
        step();
        ASSERT_NE(clone(), nullptr);
        // The small tolerance leaves room for HP regenerating during the step.
        EXPECT_NEAR(hp - body()->HP.V(), c.hpLost, 0.01f);
        EXPECT_EQ(body()->separateMode, PlayerControl::SeparateMode::backing);
        EXPECT_FALSE(clone()->enabled());
        EXPECT_TRUE(full(*clone(), "hurt"));
        EXPECT_EQ(body()->velocity().x != 0, c.bodyPushed) << "a clone's hit is passed on without its push";
        ASSERT_GE(stepUntil([&] { return clone() == nullptr; }, 90), 0);
        EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 1u);
    }
}

// Gives the clone a carried object by hand: a child of the clone, inactive, and named in its Oil
// handle. Closing the separation has to detach and activate it, or it would vanish with its
// parent.
TEST_F(Separation, ACloneCarryingOilDropsItWhenTheSeparationCloses) {
    callUp();
    hm::GameObject& oil = w.world.createObject("Oil");
    oil.setParent(&clone()->gameObject());
    oil.setActive(false);
    clone()->Oil = hm::Handle<hm::GameObject>(&oil);
    // The clone walks away from the body first, so that the place of the drop tells the two apart.
    // Ten frames without a key let it come to rest before its position is noted.
    hold("d");
    step(20);
    release("d");
    step(10);
    glm::vec3 at = clone()->transform().position();
    hold("space");
    ASSERT_GE(stepUntil([&] { return clone() == nullptr; }, 120), 0);
    release("space");
    step();
    // Looked up by name and not through the earlier reference, which would be invalid if the
    // object had gone with the clone.
    hm::GameObject* dropped = w.world.find("Oil");
    ASSERT_NE(dropped, nullptr) << "the oil outlives the clone";
    EXPECT_TRUE(dropped->activeSelf());
    EXPECT_NEAR(dropped->transform().position().x, at.x, 0.01f);
}

}  // namespace
}  // namespace game::test
