#include <gtest/gtest.h>

#include <cmath>

#include "game/camera/camera_agent.h"
#include "game/camera/camera_fit.h"
#include "game/camera/camera_move.h"
#include "game/camera/view_manager.h"
#include "game/camera/well_camera.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60;
using State = CameraMoveState;

// Runs the catch-up for a target that stays put until the camera rests; the frames taken.
int settle(CameraCatchUp& s, float& x, float target, float& farthest, int limit = 2000) {
    farthest = x;
    for (int frame = 1; frame <= limit; ++frame) {
        x = catchUpStep(s, x, target, kDt, 1, 3);
        farthest = std::max(farthest, x);
        if (s.state == State::Eqaul && x == target) return frame;
    }
    return -1;
}

TEST(CameraCatchUp, WaitsAFrameAcceleratesAndComesToRestExactlyOnTheTarget) {
    CameraCatchUp s;
    float x = 0;
    // The frame the target moves the camera only starts catching up.
    x = catchUpStep(s, x, 1, kDt, 1, 3);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(s.state, State::MoveTo);
    EXPECT_EQ(s.MoveDirection, 1);
    x = catchUpStep(s, x, 1, kDt, 1, 3);
    EXPECT_FLOAT_EQ(s.MoveX, kDt);  // 1 unit/s² for one frame
    EXPECT_FLOAT_EQ(x, kDt * kDt);
    float farthest = 0;
    int frames = settle(s, x, 1, farthest);
    // Half of a·t² = 1 takes √2 s; the camera may pass the target by one frame's move, then snaps.
    EXPECT_NEAR(frames * kDt, std::sqrt(2.0f), 3 * kDt);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(s.MoveX, 0);
    EXPECT_LE(farthest - 1, std::sqrt(2.0f) * kDt + 1e-4f);
}

TEST(CameraCatchUp, SnapsOrHoldsInTheCasesThatStopIt) {
    struct Case {
        const char* name;
        CameraCatchUp start;
        float cameraX, targetX, dt;
        float wantX;
        State wantState;
        float wantMoveX;
    };
    const Case cases[] = {
        // The target came back before the camera had any speed: onto it, not past it.
        {"snap with MoveX 0", {State::MoveTo, 0, 1}, 0, -0.5f, kDt, -0.5f, State::Eqaul, 0},
        // A new target behind a camera running right (separation to a clone on the far side).
        {"far-side target switch", {State::MoveTo, 2.5f, 1}, 4, 1, kDt, 1, State::Eqaul, 0},
        {"same-side switch keeps the speed",
         {State::MoveTo, 2.5f, 1},
         4,
         9,
         kDt,
         4 + (2.5f + kDt) * kDt,
         State::MoveTo,
         2.5f + kDt},
        {"left catch-up", {State::MoveTo, -1, -1}, 4, 0, kDt, 4 - (1 + kDt) * kDt, State::MoveTo, -1 - kDt},
        {"speed limit", {State::MoveTo, 3, 1}, 0, 50, kDt, 3 * kDt, State::MoveTo, 3},
        {"paused clock", {State::MoveTo, 1, 1}, 0, 5, 0, 0, State::MoveTo, 1},
        {"resting on its target", {State::Eqaul, 0, 0}, 2, 2, kDt, 2, State::Eqaul, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraCatchUp s = c.start;
        float x = catchUpStep(s, c.cameraX, c.targetX, c.dt, 1, 3);
        EXPECT_NEAR(x, c.wantX, 1e-6f);
        EXPECT_EQ(s.state, c.wantState);
        EXPECT_NEAR(s.MoveX, c.wantMoveX, 1e-6f);
    }
}

TEST(CameraAgentRules, EdgeModeStopsAtTheDeadZoneAndMiddleModeGoesOnto) {
    // Edge: the target 5 right with a dead zone of 3 ends exactly 3 short of it.
    AgentMotion m{{0, 0}};
    int frames = 0;
    do {
        m = agentStep(m.position, {5, 0}, CameraAgentMode::edge, true, true, {3, 3}, 1, kDt, m.moving);
        ++frames;
    } while (m.moving && frames < 1000);
    EXPECT_EQ(m.position, glm::vec2(2, 0));
    EXPECT_NEAR(frames * kDt, 2, 2 * kDt);
    // Inside the dead zone nothing moves.
    m = agentStep({2, 0}, {4, 1}, CameraAgentMode::edge, true, true, {3, 3}, 1, kDt, true);
    EXPECT_EQ(m.position, glm::vec2(2, 0));
    EXPECT_FALSE(m.moving);
    // An axis switched off stays put however far the target is.
    m = agentStep({0, 0}, {10, 10}, CameraAgentMode::edge, false, true, {3, 3}, 60, kDt, false);
    EXPECT_EQ(m.position.x, 0);
    EXPECT_EQ(m.position.y, 1);

    // Middle: straight along the line by speed × dt, and onto the target exactly.
    m = agentStep({0, 0}, {3, 4}, CameraAgentMode::middle, true, true, {3, 3}, 60, kDt, false);
    EXPECT_NEAR(m.position.x, 0.6f, 1e-5f);
    EXPECT_NEAR(m.position.y, 0.8f, 1e-5f);
    EXPECT_TRUE(m.moving);
    m = agentStep({2.9f, 3.9f}, {3, 4}, CameraAgentMode::middle, true, true, {3, 3}, 60, kDt, true);
    EXPECT_EQ(m.position, glm::vec2(3, 4));
    EXPECT_FALSE(m.moving);
    m = agentStep({0, 0}, {3, 4}, CameraAgentMode::middle, true, false, {3, 3}, 60, kDt, false);
    EXPECT_EQ(m.position, glm::vec2(1, 0));
    // Both axes off: never moves, and `moving` stays what it was.
    for (bool was : {true, false}) {
        m = agentStep({0, 0}, {3, 4}, CameraAgentMode::middle, false, false, {3, 3}, 60, kDt, was);
        EXPECT_EQ(m.position, glm::vec2(0, 0));
        EXPECT_EQ(m.moving, was);
    }
}

TEST(ViewLayout, SplitViewsFitEveryScreenShape) {
    struct Case {
        const char* name;
        float aspect;
        float band;
    };
    const Case cases[] = {
        {"16:9 fills the screen", 16.0f / 9, 0},
        // 0.5 - 0.1264 in the old notes; the formula gives 0.12633.
        {"4:3 leaves bands", 4.0f / 3, 0.12633f},
        {"21:9 would run past the screen", 21.0f / 9, 0},
        {"19.5:9 (a phone) too", 19.5f / 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float band = splitBand(c.aspect);
        EXPECT_NEAR(band, c.band, 1e-4f);
        EXPECT_GE(band, 0);
        EXPECT_LT(band, 0.5f);
        SplitRects r = splitRects(band, {0.1f, 0, 0.8f, 1}, {0, 0, 1, 1});
        EXPECT_EQ(r.up.x, 0.1f) << "x and width are the camera's own";
        EXPECT_EQ(r.up.z, 0.8f);
        EXPECT_EQ(r.up.y, 0.5f);
        EXPECT_NEAR(r.up.y + r.up.w, 1 - band, 1e-6f);
        EXPECT_EQ(r.down.y, band);
        EXPECT_NEAR(r.down.y + r.down.w, 0.5f, 1e-6f);
    }
    EXPECT_LT(ViewManager::f(19.5 / 9), -0.11) << "what the raw formula gives there";
}

TEST(ViewLayout, FittingAndFieldOfViewFollowTheAspect) {
    struct Case {
        const char* name;
        float aspect;
        float width, x, fieldOfView;
    };
    const Case cases[] = {
        {"16:9", 16.0f / 9, 1, 0, 8},
        {"21:9 pillarboxed", 21.0f / 9, 0.7619f, 0.11905f, 8},
        {"4:3 never wider than the screen", 4.0f / 3, 1, 0, 10.6667f},
        {"5:4", 5.0f / 4, 1, 0, 11.3778f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FitWidth fit = fitWidth(c.aspect);
        EXPECT_NEAR(fit.width, c.width, 1e-4f);
        EXPECT_NEAR(fit.x, c.x, 1e-4f);
        EXPECT_NEAR(wellFieldOfView(c.aspect, 8), c.fieldOfView, 1e-3f);
    }
}

}  // namespace
}  // namespace game
