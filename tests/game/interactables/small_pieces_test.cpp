#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "game/interactables/chair.h"
#include "game/interactables/doors/space_wall.h"
#include "game/player/simple_player.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

TEST(Chair, IsPushedAwayFromWhoeverTouchesItAndSlowsToAStop) {
    const glm::vec2 force(4, 1);
    EXPECT_EQ(chairPush(5, 4, force), glm::vec2(4, 1)) << "touched from the left: pushed right";
    EXPECT_EQ(chairPush(5, 6, force), glm::vec2(-4, 1));
    EXPECT_EQ(chairPush(5, 5, force), glm::vec2(0, 0)) << "touched at exactly its x: not pushed";
    struct Case {
        float vx, expected;
    };
    // Friction 0.6 units/s² over a 1/60 s frame takes 0.01 off, and stops at 0 rather than going past.
    for (Case c : {Case{1, 0.99f}, Case{-1, -0.99f}, Case{0.004f, 0}, Case{-0.004f, 0}}) {
        EXPECT_NEAR(chairSlowDown(c.vx, 0.6f, 1 / 60.0f), c.expected, 1e-6f) << c.vx;
    }
}

// The simple player touching a space wall is held for that frame only, and gets back the control it had.
TEST(SpaceWall, HoldsThePlayerForAFrameAndRestoresWhatItFound) {
    hm::test::ManualWorld w;
    hm::GameObject& figure = w.world.createObject("林安");
    auto* player = figure.addComponent<Player>();
    auto* wall = w.world.createObject("space-wall").addComponent<SpaceWall>();
    w.step();
    hm::Collision touch;
    touch.gameObject = &figure;
    struct Case {
        const char* what;
        bool before;
        int touches;
    };
    for (Case c : {Case{"controllable", true, 1}, Case{"a story took control", false, 1},
                   Case{"two touches in one frame", true, 2}}) {
        SCOPED_TRACE(c.what);
        player->controllable = c.before;
        for (int i = 0; i < c.touches; ++i) wall->onCollisionEnter(touch);
        EXPECT_FALSE(player->controllable);
        w.step();
        EXPECT_EQ(player->controllable, c.before);
    }
}

}  // namespace
}  // namespace game
