/*
 * Plays the character in the boiler-room level frame by frame and reads position, speed, picture
 * and sound. Most tests are tables of cases run in one loaded level, so each case places the
 * character anew and has to undo its state before the next one begins. Keys go through the
 * fixture's hold, tap and release, or through an input script for the game controller, and so pass
 * through the bindings before they reach the controller.
 */
#include <functional>

#include "game/foundation/input/action_bindings.h"
#include "game/foundation/util/layer_map.h"
#include "tests/game/player/level_fixture.h"

// The controller's frame in the boiler-room level: what holds a character, what refuses a jump, the
// roll, the bindings and the game controller.
namespace game::test {
namespace {

// Answers the controller's melee request, as the character behaviour of combat will.
class MeleeProbe : public hm::Behaviour {
    // The method is registered by name because no test calls it: the controller's request has to
    // find it on the character's object. The count then tells how many requests came.
    HM_TYPE(MeleeProbe)
    static void reflect(hm::TypeBuilder<MeleeProbe>& t) {
        t.method("UnarmedAttack", &MeleeProbe::UnarmedAttack);
    }
    void UnarmedAttack() { ++requests; }
    int requests = 0;
};
HM_REGISTER(MeleeProbe, "MeleeProbe")

constexpr float kOpenCorridor = 4.0f;  // nothing within a few units either way

TEST_F(LevelWorld, PicturesAndStatesThatHoldTheCharacter) {
    startLevel();
    struct Case {
        const char* name;
        std::function<void(PlayerControl&)> set;
        // What frees it: a key pressed while held ("d" again), or nothing within the test.
        bool freedByAKey;
        // Freed on the press's own frame (a "push" goes on, a "push2" waits a frame).
        bool movesOnThePress;
    };
    // The super-jump key's own pose first, as a helping player takes it.
    placeAt(kOpenCorridor, kCorridor);
    // Pressed with nothing to jump over, the key puts the character in the "push" pose and stops
    // it.
    tap("i");
    EXPECT_TRUE(full("push")) << "with floor ahead";
    EXPECT_EQ(player()->velocity(), glm::vec2(0.0f));
    hold("d");
    step();
    EXPECT_TRUE(full("run")) << "the press frees it and it runs at once";
    release("d");
    const Case cases[] = {
        {"push", [](PlayerControl& p) { p.aThreePartAniamtorController.SetFullState("push"); }, true, true},
        {"pull", [](PlayerControl& p) { p.aThreePartAniamtorController.SetFullState("pull"); }, true, true},
        {"push2", [](PlayerControl& p) { p.aThreePartAniamtorController.SetFullState("push2"); }, true,
         false},
        {"pull2", [](PlayerControl& p) { p.aThreePartAniamtorController.SetFullState("pull2"); }, true,
         false},
        {"save", [](PlayerControl& p) { p.aThreePartAniamtorController.SetFullState("save"); }, false, false},
        {"not controllable", [](PlayerControl& p) { p.Controllable = false; }, false, false},
        {"held against", [](PlayerControl& p) { p.aState = PlayerState::Against; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(kOpenCorridor, kCorridor);
        // The key goes down first: its press must not be what frees the character.
        hold("d");
        step();
        c.set(*player());
        // The frame with the key down has already given the character running speed. It is cleared
        // so that the place measured next is the one it must keep.
        player()->ZeroRigibody();
        float held = x();
        step(20);
        EXPECT_NEAR(x(), held, 1e-3f) << "held in place with the key down";
        // Released for a frame and pressed again, because a key that merely stays down is no new
        // press and would free nothing.
        release("d");
        step();
        hold("d");
        step();
        // Read after exactly one frame: this is where "push", which runs at once, differs from
        // "push2", which needs another frame.
        bool runsOnThePress = player()->velocity().x > 0;
        step(10);
        if (c.freedByAKey) {
            EXPECT_EQ(runsOnThePress, c.movesOnThePress);
            // Ten more frames at 2.6 units a second make about 0.43, so 0.3 leaves room for the
            // frame that "push2" waits.
            EXPECT_GT(x(), held + 0.3f) << "a key press frees it";
        } else {
            EXPECT_NEAR(x(), held, 1e-3f);
        }
        release("d");
        // The cases that no key frees would otherwise still hold the character in the next one.
        player()->Controllable = true;
        player()->aState = PlayerState::Normal;
        player()->aThreePartAniamtorController.SetFullState("stand");
        step(2);
    }
}

TEST_F(LevelWorld, BothDirectionKeysStandStillAndTheAttackKeyAsksForAMelee) {
    startLevel();
    placeAt(kOpenCorridor, kCorridor);
    hold("d");
    step(10);
    ASSERT_TRUE(full("run"));
    // The first key stays down, so the two directions cancel out to 0. The character stops without
    // turning, still facing right.
    hold("a");
    step(2);
    EXPECT_EQ(player()->horizontalDirection, 0);
    EXPECT_EQ(player()->velocity().x, 0);
    EXPECT_TRUE(full("stand"));
    float still = x();
    step(10);
    EXPECT_NEAR(x(), still, 1e-4f);
    EXPECT_EQ(player()->transform().localScale().x, 1) << "the facing is kept";
    release("a");
    release("d");

    // Added to the character's own object and only now, so that the count starts at 0 for the
    // first tap.
    auto* probe = player()->gameObject().addComponent<MeleeProbe>();
    tap("j");
    EXPECT_EQ(probe->requests, 1) << "standing";
    hold("s");
    step(3);
    ASSERT_TRUE(full("down"));
    tap("j");
    EXPECT_EQ(probe->requests, 1) << "squatting asks for none";
    release("s");
}

TEST_F(LevelWorld, JumpRefusals) {
    startLevel();
    struct Case {
        const char* name;
        // Takes the level too, since some states are reached by a key or a new place and not by a
        // field of the character.
        std::function<void(LevelWorld&, PlayerControl&)> set;
        bool jumps;
    };
    const Case cases[] = {
        {"standing", [](LevelWorld&, PlayerControl&) {}, true},
        {"carrying", [](LevelWorld&, PlayerControl& p) { p.SetCarryOil(); }, false},
        {"aiming", [](LevelWorld&, PlayerControl& p) { p.AimMode = true; }, false},
        {"rolling", [](LevelWorld& t, PlayerControl&) { t.tap("l"); }, false},
        {"knocked back",
         [](LevelWorld&, PlayerControl& p) {
             p.HurtFlying = true;
             p.HurtFlyingTimer.RefreshTrigger();
         },
         false},
        {"in the air", [](LevelWorld& t, PlayerControl&) { t.placeAt(kOpenCorridor, kCorridor + 2, 0); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(kOpenCorridor, kCorridor);
        c.set(*this, *player());
        // Measured after the state is set: the case in the air starts two units higher, and that
        // height must not count as a jump.
        float before = y();
        tap("space");
        float highest = y();
        for (int i = 0; i < 10; ++i) {
            step();
            // The highest point is kept instead of the last one, so a jump is recognised even if
            // the character is already on its way down. A falling character never rises above its
            // start.
            highest = std::max(highest, y());
        }
        EXPECT_EQ(highest > before + 0.2f, c.jumps) << "from " << before << " to " << highest;
        player()->SetNormal();
        player()->AimMode = false;
        player()->HurtFlying = false;
        // A second of game time lets a jump, fall or roll end before the next case.
        step(60);
    }
}

// Facing is the sign of the x scale. A direction key held during the press wins over it, as in the
// third case: facing 1, key "a", roll to -1.
TEST_F(LevelWorld, ARollCoversItsDistanceAlongTheFacingAndPassesMonsters) {
    startLevel();
    const float distance = player()->rollDistance;
    struct Case {
        const char* name;
        const char* held;  // a direction key held through the press, or none
        float facing;      // the facing before the press
        float direction;
    };
    const Case cases[] = {{"facing right", nullptr, 1, 1},
                          {"facing left", nullptr, -1, -1},
                          {"turned by the key held", "a", 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(kOpenCorridor + 2, kCorridor);
        player()->transform().setLocalScale({c.facing, 1, 1});
        if (c.held) hold(c.held);
        float startX = x(), startY = y();
        tap("l");
        ASSERT_TRUE(player()->Rolling);
        // The rule applies to the two whole layers, so it has to be lifted again when the roll
        // ends, or the character would keep walking through monsters.
        EXPECT_TRUE(physics->getIgnoreLayerCollision(LayerMap::player1, LayerMap::Monster))
            << "through monsters";
        int frames = stepUntil([&] { return !player()->Rolling; }, 120);
        if (c.held) release(c.held);
        EXPECT_GT(frames, 0);
        EXPECT_FALSE(physics->getIgnoreLayerCollision(LayerMap::player1, LayerMap::Monster));
        // One frame of running is 2.6 / 60 = 0.043 units, which the tolerance of 0.06 covers.
        EXPECT_NEAR(x(), startX + c.direction * distance, 0.06f) << "the roll, then a frame of its run";
        EXPECT_LE(y(), startY + 1e-3f) << "never upwards";
        // Waits out the cooldown, or the next case's press would be refused.
        step(40);
    }
    // The cooldown: a second press at once is refused, one after the cycle rolls.
    placeAt(kOpenCorridor, kCorridor);
    tap("l");
    stepUntil([&] { return !player()->Rolling; }, 120);
    tap("l");
    EXPECT_FALSE(player()->Rolling);
    step(40);
    tap("l");
    EXPECT_TRUE(player()->Rolling);
}

TEST_F(LevelWorld, ARemappedJumpKeyJumpsAndTheOldOneNoLonger) {
    startLevel();
    ActionBindings::current().set(0, InputAction::Jump, {Binding::button("k")});
    placeAt(kOpenCorridor, kCorridor);
    tap("space");
    step(8);
    EXPECT_NEAR(y(), kCorridor, 0.03f);
    // Stopped by hand so that the check after the jump can't hear a landing from before it.
    player()->jumpOnGroundSound->stop();
    tap("k");
    step(8);
    EXPECT_GT(y(), kCorridor + 0.5f);
    EXPECT_TRUE(player()->jumpUpSound->isPlaying());
    EXPECT_FALSE(player()->jumpOnGroundSound->isPlaying());
    // Being on the ground is not enough: the vertical speed must be 0 as well, so that the
    // character has come to rest. The sound is then given one more frame to start.
    stepUntil([&] { return player()->IsGround() && player()->velocity().y == 0; }, 120);
    step();
    EXPECT_TRUE(player()->jumpOnGroundSound->isPlaying()) << "the landing is heard";
}

// The game controller through the input script's controller events: the stick runs, A jumps, B rolls,
// and the second player's mapping hears none of it.
TEST_F(LevelWorld, TheGameControllerPlaysTheFirstCharacter) {
    startLevel();
    placeAt(3, kCorridor);
    // The numbers are frames from the start of the script. The steps below add up to them: 41,
    // then 56 (six after A at 50), 119 (just before B at 120) and 124, with the roll under way.
    play(
        "0 axis leftx 1\n"
        "40 axis leftx 0\n"
        "50 down controller a\n"
        "51 up controller a\n"
        "120 down controller b\n"
        "121 up controller b\n");
    step(41);
    EXPECT_NEAR(x(), 3 + 40 * 2.6f / 60, 0.1f) << "running speed";
    EXPECT_TRUE(full("run") || full("stand"));
    step(15);
    EXPECT_GT(y(), kCorridor + 0.5f) << "jumped";
    step(63);
    // Taken before B goes down, so that the whole roll lies between this and the final place.
    float before = x();
    step(5);
    ASSERT_TRUE(player()->Rolling);
    stepUntil([&] { return !player()->Rolling; }, 120);
    EXPECT_NEAR(x(), before + player()->rollDistance, 0.3f);
}

}  // namespace
}  // namespace game::test
