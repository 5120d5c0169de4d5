// The lock's rules on plain numbers, and the solver that searches them.
#include <gtest/gtest.h>

#include "game/minigames/lock_game/lock_rules.h"
#include "game/minigames/lock_game/lock_solver.h"
#include "game/minigames/lock_game/lock_view.h"

namespace game::lock {
namespace {

// A lock of pins with these lock heights, picks lying under these pins, every pick offered in order.
struct Lock {
    Content content;
    State state;
    Lock(std::vector<int> lockHeights, std::vector<std::vector<int>> picks) {
        content.lockHeights = std::move(lockHeights);
        content.toolEffects = std::move(picks);
        for (size_t i = 0; i < content.toolEffects.size(); ++i)
            content.offered.push_back(static_cast<int>(i));
        // Both lists are sized before open, so it finds one entry for each pin and each pick.
        state.pins.resize(content.lockHeights.size());
        state.toolHeights.resize(content.toolEffects.size());
        open(content, state);
    }
    // currentTool gives the library index of the pick now shown, so this follows the selection and
    // is not tied to pick 0.
    int pick() const { return state.toolHeights[static_cast<size_t>(currentTool(content, state))]; }
    const Pin& pin(int i) const { return state.pins[static_cast<size_t>(i)]; }
    // sinkPass lowers things one step and returns false once nothing is left to lower, which ends
    // the loop.
    void sinkAll() {
        while (sinkPass(content, state, currentTool(content, state))) {
        }
    }
};

TEST(LockRules, APickClimbsTwoAPushAndStopsAtTheTop) {
    // The pick lies under no pin, so this shows the climb and the stop at 7 without a pin taking
    // part.
    Lock lock({4}, {{}});
    std::vector<int> heights{lock.pick()};
    for (int i = 0; i < 4; ++i) {
        push(lock.content, lock.state);
        heights.push_back(lock.pick());
    }
    EXPECT_EQ(heights, (std::vector<int>{2, 4, 6, 7, 7}));
}

TEST(LockRules, OnePushSetsAPinAtItsHeightAndASecondPushOverliftsIt) {
    Lock lock({4}, {{0}});
    EXPECT_EQ(lock.pin(0).height, 2) << "the pin rests on the shown pick";
    // push returns the indexes of the pins that it has just set, so the overlifting push below
    // returns an empty list.
    EXPECT_EQ(push(lock.content, lock.state), std::vector<int>{0});
    EXPECT_TRUE(lock.pin(0).isLocked);
    EXPECT_TRUE(lock.state.upMoving);
    EXPECT_TRUE(push(lock.content, lock.state).empty());
    EXPECT_EQ(lock.pin(0).height, 6);
    EXPECT_FALSE(lock.pin(0).isLocked);
}

TEST(LockRules, ASetPinSinksCaughtAtItsHeightAndAPushBackToItKeepsItSet) {
    Lock lock({6}, {{0}});
    push(lock.content, lock.state);
    push(lock.content, lock.state);
    ASSERT_TRUE(lock.pin(0).isLocked);
    // The pick is put at rest by hand, so the passes below lower only the pin, one unit at a time
    // from 6 to 2.
    lock.state.toolHeights[0] = kRestHeight;
    Layout layout{{10, 0, 0}, {10, 50, 0}, -8, 0, 12, 2};
    std::vector<int> lower;
    while (sinkPass(lock.content, lock.state, 0)) {
        lower.push_back(lock.pin(0).height);
        EXPECT_TRUE(lock.pin(0).isLocked);
        // Each unit of height is 12, so the upper part of a pin caught at 6 stays at 50 + 72 = 122
        // while the lower part goes from 60 down to 24.
        EXPECT_EQ(upperPartAt(layout, 0, lock.pin(0).height, true, 6, 0).y, 50 + 12 * 6)
            << "the upper part stays";
        EXPECT_EQ(lowerPartAt(layout, 0, lock.pin(0).height, 0).y,
                  12.0f * static_cast<float>(lock.pin(0).height));
    }
    EXPECT_EQ(lower, (std::vector<int>{5, 4, 3, 2}));
    push(lock.content, lock.state);
    push(lock.content, lock.state);
    EXPECT_EQ(lock.pin(0).height, 6);
    EXPECT_TRUE(lock.pin(0).isLocked);
    // An unset pin at 6 and a set one at 2 give the same upper position, so the upper part does
    // not jump when the pin comes back up to it.
    EXPECT_EQ(upperPartAt(layout, 0, 6, false, 6, 0).y, upperPartAt(layout, 0, 2, true, 6, 0).y);
}

TEST(LockRules, SteppingWrapsAtBothEndsAndShowsOnlyTheNewPick) {
    Lock lock({4, 4}, {{0}, {1}, {0, 1}});
    struct Case {
        int from, direction, to;
    } cases[] = {{0, -1, 2}, {2, 1, 0}, {1, 1, 2}, {1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.direction));
        lock.state.nowWantToolIndex = c.from;
        // 5 is neither the rest height nor 0, so the check below proves that each pick's height
        // was written by the step.
        lock.state.toolHeights = {5, 5, 5};
        stepSelection(lock.content, lock.state, c.direction);
        EXPECT_EQ(lock.state.nowWantToolIndex, c.to);
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(lock.state.toolHeights[static_cast<size_t>(t)], t == c.to ? 2 : 0);
    }
}

TEST(LockRules, SinkingBringsPinsOverThePickToTwoAndTheRestToZero) {
    Lock lock({7, 7}, {{0}, {1}});
    // Both pins set at 7, so neither is caught here. Pin 0 goes from 6 to 2 on the shown pick, and
    // pin 1 from 5 to 0 because its pick is hidden.
    lock.state.pins = {{6, false}, {5, false}};
    lock.sinkAll();
    EXPECT_EQ(lock.pin(0).height, 2);
    EXPECT_EQ(lock.pin(1).height, 0);
    EXPECT_FALSE(sinkPass(lock.content, lock.state, 0)) << "a lock at rest has nothing left to sink";
}

TEST(LockRules, OpeningKeepsSetPinsSetAndWinsAtTheFirstPush) {
    Lock lock({4, 6}, {{0, 1}});
    lock.state.pins = {{3, true}, {5, true}};
    open(lock.content, lock.state);
    EXPECT_TRUE(lock.pin(0).isLocked);
    EXPECT_TRUE(lock.pin(1).isLocked);
    EXPECT_EQ(lock.pin(0).height, 0);
    auto keys = solve(lock.content, lock.state);
    ASSERT_TRUE(keys);
    // An empty list of keys means that nothing is left to do, which differs from no answer at all
    // for a lock that cannot open.
    EXPECT_TRUE(keys->empty()) << "every pin is already set";
}

TEST(LockRules, ProblemsOfTheContent) {
    struct Case {
        const char* name;
        std::vector<int> offered;
        std::vector<std::vector<int>> picks;
        bool fine;
    } cases[] = {
        {"fine", {0}, {{0}}, true},
        {"no pick offered", {}, {{0}}, false},
        {"an offered pick not in the library", {1}, {{0}}, false},
        {"a pick under a pin that is not there", {0}, {{3}}, false},
    };
    for (const Case& c : cases) {
        // There is one pin, with index 0, so a pick that lies under pin 3 points at nothing.
        Content content{{4}, c.picks, c.offered, 2, 7};
        EXPECT_EQ(problem(content).empty(), c.fine) << c.name;
    }
}

TEST(LockSolver, FindsTheFewestKeysAndTheyOpenTheLock) {
    // Pin 1 sets at 4 and pin 0 at 6, both under the one pick: set the high one first, then the low.
    Lock lock({6, 4}, {{0, 1}});
    auto keys = solve(lock.content, lock.state);
    ASSERT_TRUE(keys);
    // The pushes go to 4, setting pin 1, then to 6, setting pin 0 but lifting pin 1 too far. The
    // wait drops the pick to 2, and the last push sets pin 1 at 4 while pin 0 stays caught.
    EXPECT_EQ(*keys, (std::vector<LockKey>{LockKey::Push, LockKey::Push, LockKey::Wait, LockKey::Push}));
    State played = lock.state;
    for (LockKey key : *keys) applyKey(lock.content, played, key);
    EXPECT_TRUE(played.win);
}

TEST(LockSolver, AnswersNoneForALockThatCannotOpen) {
    // Height 2 is where a pick rests: no push ever stops there.
    Lock lock({2}, {{0}});
    EXPECT_FALSE(solve(lock.content, lock.state));
    Content broken = lock.content;
    broken.offered.clear();
    EXPECT_FALSE(solve(broken, lock.state));
}

}  // namespace
}  // namespace game::lock
