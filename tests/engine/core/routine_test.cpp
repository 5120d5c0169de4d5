/*
 * Tests coroutines owned by a behaviour: when they start, what they can wait for and what ends
 * them. A routine runs inside startRoutine up to its first wait, and stepping the world then
 * resumes it once that wait is over. Routines write to their runner's trace, so the tests can read
 * how far each one got. The world's routine count shows that ended routines are really let go.
 */
#include <gtest/gtest.h>

#include "tests/support/recorder.h"

namespace hm::test {
namespace {

// Drives routines given to it and counts how far each got.
class Runner : public Behaviour {
    HM_TYPE(Runner)
    std::vector<std::string> trace;
};
// The registered name, not the class name, is what appears in the log when a routine throws.
HM_REGISTER(Runner, "RoutineRunner")

class Routines : public ::testing::Test {
protected:
    Runner& runner(const std::string& name = "runner") {
        return *w.world.createObject(name).addComponent<Runner>();
    }
    ManualWorld w;
};

// The wait and the tag are taken by value, so they live in the coroutine frame across the
// suspension. The runner is only a reference and has to outlive the routine.
Routine waitFor(Runner& r, Wait wait, std::string tag) {
    r.trace.push_back(tag + " begin");
    co_await std::move(wait);
    r.trace.push_back(tag + " end");
}

TEST_F(Routines, RunAtOnceToTheFirstWaitThenResumeInLaterFrames) {
    Runner& r = runner();
    r.startRoutine(waitFor(r, nextFrame(), "next"));
    r.startRoutine(waitFor(r, frames(3), "three"));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"next begin", "three begin"}));
    w.step();
    EXPECT_EQ(r.trace.back(), "next end");
    w.step();
    // Two begins and one end: the three-frame wait still has a frame to go.
    EXPECT_EQ(r.trace.size(), 3u);
    w.step();
    EXPECT_EQ(r.trace.back(), "three end");
    EXPECT_EQ(w.world.routines().count(), 0u);
}

TEST_F(Routines, GameSecondsFreezeUnderPauseRealSecondsGoOn) {
    Runner& r = runner();
    r.startRoutine(waitFor(r, seconds(0.5), "game"));
    r.startRoutine(waitFor(r, realSeconds(0.5), "real"));
    w.world.time().timeScale = 0;
    // Forty frames are about 0.67 s of real time, enough for the real wait, while the game wait
    // has not moved at all.
    w.step(40);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"game begin", "real begin", "real end"}));
    w.world.time().timeScale = 1;
    w.step(29);
    EXPECT_EQ(r.trace.size(), 3u);
    w.step(2);
    EXPECT_EQ(r.trace.back(), "game end");
}

TEST_F(Routines, UntilAndEndOfFrameAndChildRoutines) {
    Runner& r = runner();
    bool open = false;
    r.startRoutine(waitFor(r, until([&] { return open; }), "door"));
    w.step(5);
    EXPECT_EQ(r.trace.size(), 1u);
    open = true;
    w.step();
    EXPECT_EQ(r.trace.back(), "door end");

    r.trace.clear();
    // The runner is a parameter, not a capture, because captures live in the lambda object while
    // parameters are copied into the coroutine frame.
    auto parent = [](Runner& r) -> Routine {
        r.trace.push_back("parent begin");
        co_await waitFor(r, frames(2), "child");
        r.trace.push_back("parent end");
        co_await endOfFrame();
        r.trace.push_back("after end of frame");
    };
    r.startRoutine(parent(r));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"parent begin", "child begin"}));
    // The child finishes in the second frame, but its parent resumes only in the frame after.
    // There the end-of-frame wait completes within that same step.
    w.step(2);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"parent begin", "child begin", "child end"}));
    w.step();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end",
                                                 "after end of frame"}));
}

TEST_F(Routines, StopFromOutsideFromInsideAndByDeactivation) {
    Runner& r = runner();
    RoutineId a = r.startRoutine(waitFor(r, frames(2), "a"));
    r.stopRoutine(a);
    EXPECT_FALSE(w.world.routines().running(a));

    RoutineId self = 0;
    // The id is passed by reference because it is not known until startRoutine returns, by which
    // time the body has already run to its first wait. Reading it before that wait would give 0.
    auto selfStopping = [](Runner& r, RoutineId& self) -> Routine {
        co_await nextFrame();
        // Stopping itself does not cut the routine off here: it runs on to its next co_await and
        // is not resumed after that.
        r.stopRoutine(self);
        r.trace.push_back("stopped myself");
        co_await nextFrame();
        r.trace.push_back("must not run");
    };
    self = r.startRoutine(selfStopping(r, self));
    w.step(3);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"a begin", "stopped myself"}));

    r.trace.clear();
    r.startRoutine(waitFor(r, frames(2), "b"));
    r.setEnabled(false);
    w.step(2);
    EXPECT_EQ(r.trace.back(), "b end") << "disabling the behaviour does not stop its routines";

    r.setEnabled(true);
    r.startRoutine(waitFor(r, frames(2), "c"));
    // Unlike disabling the behaviour, switching the object off drops the routine, and switching it
    // on again does not bring it back.
    r.gameObject().setActive(false);
    r.gameObject().setActive(true);
    w.step(3);
    EXPECT_EQ(r.trace.back(), "c begin") << "deactivation stops them for good";
    EXPECT_EQ(w.world.routines().count(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerInsideARoutineEndsIt) {
    Runner& r = runner();
    auto destroyer = [](Runner& r) -> Routine {
        co_await nextFrame();
        r.world().destroy(&r.gameObject());
        // The owner is still in memory here, since deletion waits for the end of the frame. After
        // the steps below r is gone, so the test reads only the world's counts.
        r.trace.push_back("destroy asked");
        co_await nextFrame();
        r.trace.push_back("must not run");
    };
    r.startRoutine(destroyer(r));
    w.step(3);
    EXPECT_EQ(w.world.routines().count(), 0u);
    EXPECT_EQ(w.world.objectCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    Runner& r = runner();
    r.gameObject().setActive(false);
    LogCapture log;
    EXPECT_EQ(r.startRoutine(waitFor(r, nextFrame(), "x")), 0u);
    EXPECT_TRUE(log.contains("inactive"));
    // The coroutine object was created by the call, yet "x begin" is missing: its body does not
    // run until a start is accepted.
    EXPECT_TRUE(r.trace.empty());
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    Runner& r = runner();
    auto thrower = [](Runner&) -> Routine {
        co_await nextFrame();
        throw std::runtime_error("the candle went out");
    };
    r.startRoutine(thrower(r));
    // Started after the thrower and due a frame later, so it shows that the failure did not
    // spread.
    r.startRoutine(waitFor(r, frames(2), "other"));
    LogCapture log;
    w.step(2);
    EXPECT_TRUE(log.contains("Exception in RoutineRunner.routine on 'runner': the candle went out"));
    EXPECT_EQ(r.trace.back(), "other end");
}

}  // namespace
}  // namespace hm::test
