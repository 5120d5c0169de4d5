// The monsters' shared moves: a walk towards a point that stops inside its margin and never passes the
// point, facing by direction and by target, and a random wander that follows its drawn direction.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/stochastic.h"
#include "game/monsters/monster_helper.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

// Checks the shared moves from plain arithmetic up to a live body: a table drives the walking
// step, two bare objects show how facing rewrites the x scale, and a rigidbody is then walked and
// set wandering. The wander takes its time from the global GameTimer::TotalTime, which the last
// test sets by hand and puts back to 0 at the end.
TEST(MonsterHelper, AWalkStopsInsideItsMarginAndLandsOnTheTargetRatherThanPassingIt) {
    struct Case {
        float x, target, dt, nearStop, speed;
        float expectedX;
        int direction;
    };
    // Direction tells where the target lies, not whether x changed: it is 0 inside the margin, yet
    // 1 in the frozen row, where x stays 0. In the landing row the step would be 1 x 2 = 2 with
    // only 0.1 left, so x is cut to 10 and direction is still 1.
    const Case cases[] = {
        {0, 10, 0.1f, 0.5f, 2, 0.2f, 1},      // right, by dt x speed
        {10, 0, 0.1f, 0.5f, 2, 9.8f, -1},     // left
        {9.5f, 10, 0.1f, 0.5f, 2, 9.5f, 0},   // on the margin's edge: it stays
        {10.5f, 10, 0.1f, 0.5f, 2, 10.5f, 0},
        {9.9f, 10, 1, 0, 2, 10, 1},           // one step would pass it: it lands on it
        {10, 10, 1, 0, 2, 10, 0},             // already there
        {0, 10, 0, 0.5f, 2, 0, 1},            // a frozen clock still says where the target is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " -> " << c.target << " margin " << c.nearStop);
        MoveToStep step = moveToStep(c.x, c.target, c.dt, c.nearStop, c.speed);
        EXPECT_FLOAT_EQ(step.x, c.expectedX);
        EXPECT_EQ(step.direction, c.direction);
    }
}

TEST(MonsterHelper, FacingByDirectionAndByTarget) {
    hm::test::ManualWorld w;
    hm::GameObject& m = w.world.createObject("Monster");
    hm::GameObject& target = w.world.createObject("Target");
    // Three different values show that facing replaces x alone: y 3 and z 1 must survive.
    m.transform().setLocalScale({2, 3, 1});
    MonsterHelper::faceTo(m.transform(), -1, 1.5f);
    EXPECT_EQ(m.transform().localScale(), glm::vec3(-1.5f, 3, 1));
    // The odd size 9 would show at once if an ignored direction still wrote the scale.
    MonsterHelper::faceTo(m.transform(), 0, 9.0f);
    EXPECT_EQ(m.transform().localScale().x, -1.5f) << "0 is no direction";
    // 2 is ignored like 0, not reduced to its sign.
    MonsterHelper::faceTo(m.transform(), 2, 9.0f);
    EXPECT_EQ(m.transform().localScale().x, -1.5f);
    target.transform().setPosition({5, 0, 0});
    // This overload takes the side from the two x positions, here 0 against 5, and the last
    // argument as the size of the scale.
    MonsterHelper::faceTo(m.transform(), target.transform(), 2);
    EXPECT_EQ(m.transform().localScale().x, 2) << "target on the right";
    m.transform().setPosition({5, 0, 0});
    MonsterHelper::faceTo(m.transform(), target.transform(), 2);
    EXPECT_EQ(m.transform().localScale().x, 2) << "level with it counts as not right of it";
    m.transform().setPosition({6, 0, 0});
    // Now 6 against 5: the target is on the left, so the size 2 is written as -2.
    MonsterHelper::faceTo(m.transform(), target.transform(), 2);
    EXPECT_EQ(m.transform().localScale().x, -2);
}

TEST(MonsterHelper, MoveToAndTheWanderDriveAPhysicsBody) {
    hm::test::ManualWorld w;
    w.world.time().fixedDeltaTime = 0.02f;
    w.world.addSystem<hm::PhysicsWorld>();
    hm::Rigidbody* body = nullptr;
    {
        hm::World::Construction c(w.world);
        hm::GameObject& m = w.world.createObject("Rat");
        m.transform().setPosition({0, 1, 0});
        body = m.addComponent<hm::Rigidbody>();
        // No gravity, so a change in y could only come from the move itself.
        body->gravityScale = 0;
    }
    w.step(1, 0.02);
    // The result is the direction, not the position. The step is 0.5 x 2 = 1 to the left, short of
    // -3, and the target's y of 7 must have no effect.
    EXPECT_EQ(MonsterHelper::moveTo(*body, {-3, 7}, 0.5f, 0.1f, 2), -1);
    // The position is read only after a physics step has followed the move.
    w.step(1, 0.02);
    EXPECT_NEAR(body->position().x, -1, 1e-4f);
    EXPECT_NEAR(body->position().y, 1, 1e-4f) << "only x moves";

    // A fixed seed makes the forty draws below the same on every run.
    stochastic::Seed(7);
    Trigger::Time timer{1.0f};
    int direction = 0;
    GameTimer::TotalTime = 0;
    // A downward speed stands in for a fall, to show that the wander sets x and keeps y.
    body->setVelocity({0, -0.5f});
    // The animator is null here, so the wander has to work without one.
    MonsterHelper::radomMove(timer, direction, *body, nullptr, "stand", "walk", 3);
    EXPECT_EQ(direction, 0) << "the first draw waits a cycle";
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    std::set<int> drawn;
    for (int cycle = 1; cycle <= 40; ++cycle) {
        // Set outright, not added to, so the half second added below never builds up: the calls
        // come at 1, 1.5, 2, 2.5 and so on, and each whole second completes the timer's 1 s cycle.
        GameTimer::TotalTime = static_cast<float>(cycle);
        MonsterHelper::radomMove(timer, direction, *body, nullptr, "stand", "walk", 3);
        ASSERT_TRUE(direction == -1 || direction == 0 || direction == 1);
        drawn.insert(direction);
        // Speed 3 times the direction gives -3, 0 or 3, so a drawn 0 also stops the body.
        EXPECT_FLOAT_EQ(body->velocity().x, 3.0f * static_cast<float>(direction));
        EXPECT_FLOAT_EQ(body->velocity().y, -0.5f) << "the fall is left alone";
        // Half a cycle later the direction holds.
        const int held = direction;
        GameTimer::TotalTime += 0.5f;
        MonsterHelper::radomMove(timer, direction, *body, nullptr, "stand", "walk", 3);
        ASSERT_EQ(direction, held);
    }
    EXPECT_EQ(drawn.size(), 3u) << "all three directions come up";
    // The clock is global and would otherwise carry 40.5 into the next test in this process.
    GameTimer::TotalTime = 0;
}

}  // namespace
}  // namespace game::test
