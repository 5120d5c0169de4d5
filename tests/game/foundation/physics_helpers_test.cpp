/*
 * Checks that ShiftPosition moves a body by giving it the velocity that covers the offset in one
 * fixed step.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/util/extensions.h"
#include "tests/game/foundation/playground.h"

namespace game {
namespace {

TEST(ShiftPosition, ArrivesInOneStepAndStopsWhenNoTimePasses) {
    test::Playground p;
    p.world.time().fixedDeltaTime = 0.02f;
    p.world.addSystem<hm::PhysicsWorld>();
    hm::GameObject& o = p.world.createObject("crate");
    auto* body = o.addComponent<hm::Rigidbody>();
    // Gravity would add its own motion and spoil the expected y.
    body->gravityScale = 0;
    p.step();

    Extensions::ShiftPosition(*body, {1, 0.5f});
    // 1 unit in 0.02 s is 50 units per second.
    EXPECT_NEAR(body->velocity().x, 50, 1e-3);
    p.step();
    EXPECT_NEAR(o.transform().position().x, 1, 1e-4);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 1e-4);

    p.world.time().timeScale = 0;
    p.step();
    // With time stopped no velocity could cover the offset, so it must be zero.
    Extensions::ShiftPosition(*body, {3, 0});
    EXPECT_EQ(body->velocity(), glm::vec2(0));
}

}  // namespace
}  // namespace game
