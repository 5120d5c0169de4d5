/*
 * Checks the time, count, once and state triggers, the bounded floats, and Range, using plain
 * values and no game world. Time is handed in as a number, so the timer tests pass a list of
 * moments to one timer and compare the whole row of answers, which shows the state it carries from
 * one question to the next. The float tests write a value and read back what the bounds or rules
 * left of it. The random draws run from a fixed seed so that they repeat.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/base/ExceptionQIV.h"
#include "game/foundation/triggers/lock_float.h"
#include "game/foundation/triggers/range.h"
#include "game/foundation/triggers/trigger.h"
#include "game/foundation/util/stochastic.h"

namespace game {
namespace {

// The timer comes in by reference, so what the last question left in it is still there for the
// caller's next checks.
std::vector<bool> askAt(Trigger::Time& timer, const std::vector<float>& times) {
    std::vector<bool> out;
    for (float t : times) out.push_back(timer.Trigger(t));
    return out;
}

TEST(TriggerTime, FiresOnThePeriodWithAndWithoutAutoRefresh) {
    const std::vector<float> times{0, 0.5f, 1.0f, 1.2f, 2.0f};
    Trigger::Time refreshing;
    // Firing at 1.0 starts a new period, so 1.2 is only 0.2 into it and 2.0 completes it.
    EXPECT_EQ(askAt(refreshing, times), (std::vector<bool>{false, false, true, false, true}));

    Trigger::Time latched(1.0f, false);
    // Without auto refresh it stays due from 1.0 on. RefreshTrigger(2.0f) then moves the next
    // moment to 3.0, which makes 2.5 too early with 0.5 left.
    EXPECT_EQ(askAt(latched, times), (std::vector<bool>{false, false, true, true, true}));
    latched.RefreshTrigger(2.0f);
    EXPECT_FALSE(latched.Trigger(2.5f));
    EXPECT_TRUE(latched.ReadIsTrigger(3.0f));
    EXPECT_FLOAT_EQ(latched.GetLessTime(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(latched.GetPercentLessTime(2.5f), 0.5f);
}

TEST(TriggerTime, ZeroCycleFiresEveryCheckAndCountsAsFullyPassed) {
    Trigger::Time every(0.0f);
    // A period of 0 has passed even when no time has, so asking twice at 0 fires twice.
    EXPECT_EQ(askAt(every, {0, 0, 0.1f}), (std::vector<bool>{true, true, true}));
    // A share of a zero period has no quotient, so the expected answer is a full 1.
    EXPECT_FLOAT_EQ(every.GetPercentLessTime(5.0f), 1.0f);
}

TEST(TriggerCount, ThirdCallCompletesAndTheFourthStartsOver) {
    Trigger::Count c;
    EXPECT_FALSE(c.AddOneAndCheckCompleted());
    EXPECT_FALSE(c.AddOneAndCheckCompleted());
    EXPECT_TRUE(c.AddOneAndCheckCompleted());
    EXPECT_FALSE(c.AddOneAndCheckCompleted());
    // The call that starts over is itself counted, hence 1 and not 0.
    EXPECT_FLOAT_EQ(c.NowCount, 1);

    Trigger::Count sticky;
    sticky.AutoReset = false;
    sticky.IfCountUpTarget = 1;
    EXPECT_TRUE(sticky.AddOneAndCheckCompleted());
    // With AutoReset off the count stays at or past its target, so later calls go on reporting
    // completion.
    EXPECT_TRUE(sticky.AddOneAndCheckCompleted());
}

TEST(TriggerOnceAndState, MarkAndDetectChange) {
    Trigger::Once once;
    EXPECT_TRUE(once.Trigger("a"));
    EXPECT_FALSE(once.Trigger("a"));
    EXPECT_TRUE(once.Trigger("b"));
    once.Reset("a");
    EXPECT_TRUE(once.Trigger("a"));
    once.ResetAll();
    EXPECT_TRUE(once.Trigger("b"));

    Trigger::State<int> state;
    // True means the value stayed the same: writing 3, 3, 4 answers false, true, false.
    EXPECT_FALSE(state.SetAndCheckChange(3));  // the first value is a change
    EXPECT_TRUE(state.SetAndCheckChange(3));
    EXPECT_FALSE(state.SetAndCheckChange(4));
}

TEST(LockFloat, ModesBoundEveryWrite) {
    LockFloat hp(0, 0, 100);
    hp.V(150);
    EXPECT_FLOAT_EQ(hp.V(), 100);
    hp.V(-5);
    EXPECT_FLOAT_EQ(hp.V(), 0);
    hp.V(25);
    EXPECT_FLOAT_EQ(hp.Percent_01(), 0.25f);
    // Twice the span of 0 to 100 would be 200, and the write is bounded like one through V.
    hp.Percent_01(2);
    EXPECT_FLOAT_EQ(hp.V(), 100);

    hp.SetLock(0, 50);  // not re-bounded until the next write
    EXPECT_FLOAT_EQ(hp.V(), 100);
    // The old 100 against the new bounds 0 to 50 would be 2, yet the share is held at 1.
    EXPECT_FLOAT_EQ(hp.Percent_01(), 1);

    // LockSmall bounds only from below, so 1000 passes the maximum of 20. LockBig does the
    // reverse.
    LockFloat floor(0, 10, 20, LockFloat::Mode::LockSmall);
    floor.V(1000);
    EXPECT_FLOAT_EQ(floor.V(), 1000);
    floor.V(-1);
    EXPECT_FLOAT_EQ(floor.V(), 10);

    LockFloat cap(0, 10, 20, LockFloat::Mode::LockBig);
    cap.V(-1000);
    EXPECT_FLOAT_EQ(cap.V(), -1000);
    cap.V(30);
    EXPECT_FLOAT_EQ(cap.V(), 20);

    LockFloat crossed(0, 8, 3);
    crossed.V(5);
    EXPECT_FLOAT_EQ(crossed.V(), 3);  // max wins when the bounds cross

    LockFloat flat(5, 5, 5);
    // The span is zero, so the share is given as 0 instead of dividing by it.
    EXPECT_FLOAT_EQ(flat.Percent_01(), 0);

    LockFloat broken;
    // A value outside the modes must make the write throw. FAIL() covers the case where it returns
    // normally.
    broken.mode = static_cast<LockFloat::Mode>(7);
    try {
        broken.V(1);
        FAIL();
    } catch (const ExceptionQIV& e) {
        EXPECT_EQ(e.Error, ErrorType::Exceed);
    }
}

TEST(RuleFloat, StepsApplyInOrder) {
    struct Case {
        const char* what;
        RuleFloat rule;
        float in, out;
    };
    auto make = [](auto setup) {
        RuleFloat r;
        setup(r);
        return r;
    };
    // Truncation comes before the cap: 7.9 becomes 7, then 3. The ring from 0 to 9 has ten places,
    // so 12 becomes 2, while the mirror at 10 folds 12 back to 8.
    const std::vector<Case> cases{
        {"integer then cap", make([](RuleFloat& r) { r.MustInteger = r.LockMax = true, r.max = 3; }), 7.9f,
         3},
        {"integer truncates toward zero", make([](RuleFloat& r) { r.MustInteger = true; }), -2.7f, -2},
        {"floor", make([](RuleFloat& r) { r.LockMin = true, r.min = 1; }), -4, 1},
        {"ring above", make([](RuleFloat& r) { r.RingMax = true, r.max = 9; }), 12, 2},
        {"ring only on its own side", make([](RuleFloat& r) { r.RingMax = true, r.max = 9; }), -1, -1},
        {"ring below", make([](RuleFloat& r) { r.RingMin = true, r.max = 9; }), -1, 9},
        {"mirror above", make([](RuleFloat& r) { r.MirrorMax = true, r.max = 10; }), 12, 8},
        {"mirror below", make([](RuleFloat& r) { r.MirrorMin = true, r.max = 10; }), -3, 3},
    };
    // Each case is copied because writing the input changes its rule and the table is const.
    for (Case c : cases) {
        c.rule.v(c.in);
        EXPECT_FLOAT_EQ(c.rule.v(), c.out) << c.what;
    }
}

TEST(Range, EndsStayAsGiven) {
    // The constructor keeps start 5 and end 2 as given, so nothing lies between them. The static
    // In and SetRangeByTwoNumber accept the ends in either order.
    EXPECT_FALSE(Range(5, 2).In(3));
    EXPECT_TRUE(Range::In(5, 3, 2));
    Range r;
    r.SetRangeByTwoNumber(5, 2);
    EXPECT_TRUE(r.In(3));
    EXPECT_TRUE(r.On(2));
    EXPECT_FALSE(r.InButNoOn(2));
    EXPECT_FLOAT_EQ(Range(5, 2).AbsLength(), 3);
    EXPECT_EQ(Range(2, 4.9f).ToIntArray(), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(Range(5, 4.5f).ToIntArray().empty());
    EXPECT_TRUE(Range(5, 2).ToIntArray().empty());
    Range moved(1, 2);
    // The order matters: 1 to 2 scaled is 3 to 6, then moved is 4 to 7. Moving first would give 6
    // to 9.
    moved.Scale(3);
    moved.Offset(1);
    EXPECT_FLOAT_EQ(moved.Start, 4);
    EXPECT_FLOAT_EQ(moved.End, 7);
}

TEST(Range, RandomDrawsStayBetweenTheEndsInEitherOrder) {
    stochastic::Seed(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 500; ++i) {
        // The integer draw includes both truncated ends, 3 and 5, and the final check demands that
        // each turned up.
        const int v = Range(5.8f, 3.2f).CreateIntRandom();
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        const float f = Range(4, 1).CreateFloatRandom();
        ASSERT_GE(f, 1);
        ASSERT_LE(f, 4);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
}  // namespace game
