// The ghoul's arithmetic: how long it walks before a rest and how long a rest lasts at a fixed delta,
// the reach, one frame of the pursuit, and the catch count as it comes out of a save.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/monsters/ghoul/ghoul_rules.h"

namespace game {
namespace {

// Frames of `dt` until the clock fires, at most `limit`.
template <class F>
int framesUntil(F&& fires, int limit = 100000) {
    for (int frame = 1; frame <= limit; ++frame) {
        if (fires()) return frame;
    }
    return -1;
}

TEST(GhoulRules, WalkingAndRestingLastTheirTimeAtEveryDelta) {
    struct Case {
        float dt, limit;
        int frames;
    };
    // 5 s of walking at 0.02 is 250 frames (the 250th step fires instead of walking); the sum of float
    // deltas may land just under the limit, which costs at most one frame.
    for (Case c : {Case{0.02f, 5, 250}, Case{0.02f, 3, 150}, Case{1.0f / 60, 5, 300}, Case{0.05f, 3, 60},
                   Case{0.5f, 5, 10}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " limit " << c.limit);
        float walked = 0, rested = 0;
        const int walk = framesUntil([&] { return walkTimeRunsOut(walked, c.dt, c.limit); });
        EXPECT_NEAR(walk, c.frames, 1);
        EXPECT_EQ(walked, 0) << "a rest clears the time walked";
        const int rest = framesUntil([&] { return restIsOver(rested, c.dt, c.limit); });
        EXPECT_EQ(rest, walk) << "a rest is measured like a walk";
        EXPECT_EQ(rested, 0);
    }
    // A frozen clock never runs out.
    float walked = 4.99f;
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(walkTimeRunsOut(walked, 0, 5));
}

TEST(GhoulRules, TheReachIncludesItsEdgeAndIgnoresDepth) {
    EXPECT_TRUE(withinReach(0.3f, 0.3f));
    EXPECT_TRUE(withinReach(0, 0.3f));
    EXPECT_FALSE(withinReach(0.3001f, 0.3f));
    EXPECT_FLOAT_EQ(planeDistance({0, 0, 0}, {0.3f, 0, 40}), 0.3f);
    EXPECT_FLOAT_EQ(planeDistance({1, 1, 0}, {4, 5, 0}), 5);
}

TEST(GhoulRules, APursuitStepGoesStraightAtTheTargetAndNeverPastIt) {
    struct Case {
        glm::vec3 from, to;
        float speed, dt;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 1, 0.02f, {0.02f, 0, 0}},
        {{10, 0, 0}, {0, 0, 0}, 1, 0.02f, {9.98f, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, 1, 1, {0.6f, 0.8f, 0}},         // along the line, by the speed
        {{0, 0, 0}, {0.01f, 0, 0}, 1, 0.02f, {0.01f, 0, 0}},   // lands on it rather than passing
        {{2, 2, 2}, {2, 2, 2}, 1, 0.02f, {2, 2, 2}},           // already there
        {{0, 0, 0}, {5, 0, 0}, 1, 0, {0, 0, 0}},               // a frozen clock
        {{0, 0, 0}, {0, 0, 1}, 2, 0.25f, {0, 0, 0.5f}},        // depth counts for a door
    };
    for (const Case& c : cases) {
        glm::vec3 got = pursuitStep(c.from, c.to, c.speed, c.dt);
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << "," << c.to.y << "," << c.to.z);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-6f);
    }
}

TEST(GhoulRules, TheCatchCountFromASaveIsWholeFiniteAndCapped) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        int read;
        float afterCatch;
    };
    const Case cases[] = {
        {0, 0, 1},          {3, 3, 4},          {2.7f, 2, 3},
        {-5, 0, 1},         {9999, 9999, 10000}, {10000, 10000, 10000},
        {2e9f, 10000, 10000}, {inf, 0, 1},      {-inf, 0, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        EXPECT_EQ(ghoulKillsFrom(c.stored), c.read);
        EXPECT_EQ(ghoulKillsAfterCatch(c.stored), c.afterCatch);
    }
}

}  // namespace
}  // namespace game
