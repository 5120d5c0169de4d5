/*
 * Checks a component that allows one active instance, and the clocks that count game time,
 * interface time and simple timers. ManualWorld advances only when a test steps it, by 1/60 s a
 * frame unless told otherwise, so the expected totals are plain frame counts. The game clock stops
 * with the world's time scale, while the interface clock runs on and is scaled by its own state.
 * That state is shared between tests and has to be Playing again when a test ends.
 */
#include <gtest/gtest.h>

#include "game/foundation/base/CustumTimer.h"
#include "game/foundation/base/ExceptionQIV.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/base/TimeSystem.h"
#include "game/foundation/base/t.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

using hm::test::ManualWorld;

// A second singleton class, to show that each class has its own instance.
class Lantern : public SceneSingleton<Lantern> {
    HM_TYPE(Lantern)
};
HM_REGISTER(Lantern, "TestLantern")

TEST(SceneSingletonTest, FirstInstanceWinsAndLaterCopiesDestroyTheirObject) {
    ManualWorld w;
    hm::GameObject& first = w.world.createObject("first");
    Lantern* a = first.addComponent<Lantern>();
    hm::GameObject& second = w.world.createObject("second");
    // The result is dropped because the object no longer counts as alive by the time the call
    // returns.
    second.addComponent<Lantern>();
    EXPECT_EQ(Lantern::active(), a);
    EXPECT_TRUE(first.alive());
    EXPECT_FALSE(second.alive()) << "the copy removed itself when it was created";
    EXPECT_TRUE(Lantern::isActiveAlive());
}

TEST(SceneSingletonTest, ActiveSearchesAgainAfterTheStoredInstanceDies) {
    ManualWorld w;
    hm::GameObject& old = w.world.createObject("old");
    old.addComponent<Lantern>();
    ASSERT_NE(Lantern::active(), nullptr);
    w.world.destroy(&old);
    EXPECT_FALSE(Lantern::isActiveAlive());
    EXPECT_EQ(Lantern::active(), nullptr);

    hm::GameObject& inactive = w.world.createObject("inactive");
    inactive.setActive(false);
    inactive.addComponent<Lantern>();
    EXPECT_EQ(Lantern::active(), nullptr) << "inactive objects are not searched";

    // The inactive Lantern still exists, yet the new one is not taken for a copy of it and becomes
    // the active instance.
    hm::GameObject& fresh = w.world.createObject("fresh");
    Lantern* newer = fresh.addComponent<Lantern>();
    w.step();
    EXPECT_EQ(Lantern::active(), newer);
}

TEST(GameTimerTest, PausedGameClockStopsWhileInterfaceClockRuns) {
    ManualWorld w;
    auto* timer = w.world.createObject("timer").addComponent<GameTimer>();
    w.step(10);
    EXPECT_GT(GameTimer::DeltaTime(), 0.0f);
    EXPECT_NEAR(GameTimer::TotalTime, 10.0f / 60.0f, 1e-4);

    timer->setPlaying(false);
    EXPECT_EQ(w.world.time().timeScale, 0.0f) << "applied at once";
    w.step(10);
    EXPECT_EQ(GameTimer::DeltaTime(), 0.0f);
    EXPECT_GT(t::delta(), 0.0f);
    EXPECT_NEAR(GameTimer::TotalTime, 10.0f / 60.0f, 1e-4) << "game seconds stood still";
    // The interface clock counts both runs of ten frames, about 0.333 s, against 0.167 s of game
    // time.
    EXPECT_NEAR(t::total(), 20.0f / 60.0f, 1e-4);

    timer->setPlaying(true);
    w.step();
    EXPECT_GT(GameTimer::DeltaTime(), 0.0f);
}

TEST(GameTimerTest, FrameDeltaIsCappedAndCanBeFixed) {
    ManualWorld w;
    auto* timer = w.world.createObject("timer").addComponent<GameTimer>();
    w.step(1, 0.5);  // a long stall
    EXPECT_FLOAT_EQ(GameTimer::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(timer->aDeltaTime, 0.05f);
    // With this set, 0.05 is no longer just a ceiling: a frame of 0.001 s is raised to 0.05 s as
    // well.
    timer->LimitTimeDelta = true;
    w.step(1, 0.001);
    EXPECT_FLOAT_EQ(timer->aDeltaTime, 0.05f);
    EXPECT_FLOAT_EQ(timer->GetFixedDeltaTime, w.world.time().fixedDeltaTime);
}

TEST(GameTimerTest, NoTimerMeansNoGameTime) {
    ManualWorld w;
    w.step();
    EXPECT_EQ(GameTimer::DeltaTime(), 0.0f);
}

TEST(InterfaceClockTest, StatesScaleTheRealDelta) {
    ManualWorld w;
    // The only frame of this test. The states below change how its 0.25 s is read, with no further
    // step between them.
    w.step(1, 0.25);
    t::myTimeState = MyTimeState::Stop;
    EXPECT_EQ(t::delta(), 0.0f);
    t::myTimeState = MyTimeState::Back;
    EXPECT_FLOAT_EQ(t::delta(), -0.25f);
    t::myTimeState = static_cast<MyTimeState>(7);
    try {
        t::delta();
        ADD_FAILURE() << "an unknown state must raise";
    } catch (const ExceptionQIV& e) {
        EXPECT_EQ(e.Error, ErrorType::Imposible);
        // rfind from position 0 can only match at the start, so this tests the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Imposible: ", 0), 0u);
    }
    // ADD_FAILURE does not leave the test, so the state is put back whether or not the exception
    // came.
    t::myTimeState = MyTimeState::Playing;
    EXPECT_FLOAT_EQ(t::delta(), 0.25f);
}

TEST(CountUpTimers, CustumTimerStopsAtItsNeedAndRefreshes) {
    CustumTimer timer{.now = 0, .need = 2};
    timer.update(1.5f);
    EXPECT_FALSE(timer.completed());
    timer.update(1.5f);
    // 1.5 + 1.5 would be 3; the count is held at the need of 2.
    EXPECT_EQ(timer.now, 2.0f);
    EXPECT_TRUE(timer.completed());
    timer.refresh();
    EXPECT_FALSE(timer.completed());
}

TEST(CountUpTimers, TimeSystemHoldsWhileNotPlaying) {
    TimeSystem clock;
    clock.Update(0.5f);
    clock.Playing = false;
    clock.Update(0.5f);
    EXPECT_EQ(clock.Time, 0.5f);
    // Delta falls to 0 instead of keeping the last 0.5, so a caller that adds it up adds nothing
    // while stopped.
    EXPECT_EQ(clock.Delta, 0.0f);
    clock.Reset();
    EXPECT_EQ(clock.Time, 0.0f);
}

}  // namespace
}  // namespace game
