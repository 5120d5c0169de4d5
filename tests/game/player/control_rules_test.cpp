/*
 * Checks the controller's rules as plain functions of their arguments, with no level, physics or
 * input behind them. Times are passed in as numbers, and the gates for roll and squat keep their
 * state in a Trigger::Time that makeReadyGate must prepare before its first use.
 */
#include "game/player/control_rules.h"

#include <gtest/gtest.h>

namespace game::control_rules {
namespace {

// Squatting cancels the direction unless the character aims: right with squat gives 0, right with
// squat and aim gives 1.
TEST(ControlRules, DirectionFromTheKeys) {
    struct Case {
        bool left, right, squat, aim;
        float direction;
    } cases[] = {{true, false, false, false, -1}, {false, true, false, false, 1}, {true, true, false, false, 0},
                 {false, false, false, false, 0}, {false, true, true, false, 0}, {false, true, true, true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(horizontalDirection(c.left, c.right, c.squat, c.aim), c.direction)
            << c.left << c.right << c.squat << c.aim;
    }
}

// The speed settings are per sixtieth of a second: 156 / 60 = 2.6, and at half speed to the left
// -1.3. The flag of limitSpeedX lifts the limit.
TEST(ControlRules, SpeedsDoNotDependOnTheFrameRate) {
    EXPECT_FLOAT_EQ(runVelocityX(156, 1), 2.6f);
    EXPECT_FLOAT_EQ(walkVelocityX(156, 0.5f, -1), -1.3f);
    EXPECT_FLOAT_EQ(limitSpeedX(5, 3, false), 3);
    EXPECT_FLOAT_EQ(limitSpeedX(5, 3, true), 5);
}

TEST(ControlRules, JumpRefusals) {
    JumpGate ok{true, false, PlayerState::Normal, false, true, false};
    EXPECT_TRUE(canJump(ok));
    // Each copy spoils one condition of a gate that passes, so every refusal has a single cause.
    JumpGate carry = ok, aim = ok, roll = ok, flying = ok, air = ok;
    carry.state = PlayerState::CarryObject;
    aim.aimMode = true;
    roll.rolling = true;
    flying.hurtFlying = true;
    air.grounded = false;
    for (const JumpGate& g : {carry, aim, roll, flying, air}) EXPECT_FALSE(canJump(g));
}

TEST(ControlRules, RollKeyIsTestedBeforeTheCooldownAndTheFirstRollIsNotLost) {
    Trigger::Time timer(0.6f);
    makeReadyGate(timer);
    RollGate idle{false, PlayerState::Normal, true, 0};
    EXPECT_FALSE(canRoll(idle, timer));
    RollGate press{true, PlayerState::Normal, true, 0};
    EXPECT_TRUE(canRoll(press, timer));
    timer.RefreshTrigger(0);
    EXPECT_FALSE(canRoll(press, timer));  // cooling down at game time 0
}

TEST(ControlRules, RollStepsReachTheTargetExactly) {
    float x = 0;
    int frames = 0;
    for (; frames < 100; ++frames) {
        // A step is 5 / 60 = 0.083, so 1.6 takes 19.2 steps: the twentieth is cut short at the
        // target, and the next call reports done.
        RollStep s = rollStep(x, 1.6f, 5, 1.0f / 60);
        if (s.done) break;
        EXPECT_GE(s.x, x);
        x = s.x;
    }
    EXPECT_FLOAT_EQ(x, 1.6f);
    EXPECT_EQ(frames, 20);
}

TEST(ControlRules, KnockBackPushesAwayFromTheSource) {
    EXPECT_EQ(knockBackVelocity(1, 2, {3, 4}), glm::vec2(-3, 4));
    EXPECT_EQ(knockBackVelocity(3, 2, {3, 4}), glm::vec2(3, 4));
    EXPECT_TRUE(isZero({0, 0}));
    EXPECT_FALSE(isZero({0.01f, 0}));
}

TEST(ControlRules, DoubleTapDropsOnlyWithinOneCycle) {
    Trigger::Time timer(0.3f);
    // At 10.0 the press only starts the cycle; 10.2 falls within its 0.3 s, while 11.0 comes too
    // late.
    makeReadyGate(timer);
    EXPECT_FALSE(squatPressDrops(timer, 10.0f)) << "the first squat never drops";
    EXPECT_TRUE(squatPressDrops(timer, 10.2f));
    EXPECT_FALSE(squatPressDrops(timer, 11.0f)) << "a press after more than a cycle";
}

}  // namespace
}  // namespace game::control_rules
