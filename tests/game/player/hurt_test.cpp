/*
 * Strikes the player with BeHurtAndRepel and reads back HP, sound, pose, velocity and the game
 * clock. The fixture starts the level and stands the player in an open stretch of corridor, and
 * every source of a hit is placed relative to where the player is then. A counted hit stops
 * GameTimer for a moment, so the tests that look at what follows first step until the clock runs
 * again.
 */
#include <memory>

#include "game/foundation/base/GameTimer.h"
#include "game/story/avg_system.h"
#include "game/story/story_text_resource.h"
#include "tests/game/player/level_fixture.h"

// Damage to a character of the boiler-room level: the invulnerability window, the hit to 0, the
// knock-back, and the story a hurt ends.
namespace game::test {
namespace {

constexpr float kOpenCorridor = 4.0f;
const glm::vec2 kRepel{2.5f, 3.0f};

class Hurts : public LevelWorld {
  public:
    void SetUp() override {
        LevelWorld::SetUp();
        startLevel();
        placeAt(kOpenCorridor, kCorridor);
    }
    // Adds a new object on every call, half a unit above the player's feet. The sign of dx picks
    // the side: positive is to the right, so the push goes left.
    hm::Transform& sourceAt(float dx) {
        hm::GameObject& source = w.world.createObject("source");
        source.transform().setPosition(player()->transform().position() + glm::vec3(dx, 0.5f, 0));
        return source.transform();
    }
    bool hurtSounds() { return player()->hurtSound->isPlaying(); }
    // Silences the hurt sound, so that a later play shows.
    void hushHurtSound() { player()->hurtSound->stop(); }
    bool timeRuns() { return GameTimer::active()->Playing(); }
};

TEST_F(Hurts, AHitInsideTheInvulnerabilityWindowChangesNothing) {
    PlayerControl& p = *player();
    p.BeHurtAndRepel(1, &sourceAt(1), kRepel);
    EXPECT_FLOAT_EQ(p.HP.V(), 4);
    EXPECT_TRUE(hurtSounds());
    hushHurtSound();
    EXPECT_FALSE(timeRuns()) << "the hit-stop";
    // At 60 steps a second 0.25 s is 15 frames, and one more goes to noticing it, hence 16 with
    // one frame of slack.
    int frozen = stepUntil([&] { return timeRuns(); }, 60);
    EXPECT_NEAR(frozen, 16, 1)
        << "0.25 s of real time, and the frames the routine and the clock take to see it";

    step(5);
    // HP and velocity are read again here because both may have changed while the frames ran. The
    // second source stands on the other side, so a knock-back that got through would turn the
    // velocity round.
    float hp = p.HP.V();
    glm::vec2 v = p.velocity();
    p.BeHurtAndRepel(1, &sourceAt(-1), kRepel);
    EXPECT_FLOAT_EQ(p.HP.V(), hp);
    EXPECT_FALSE(hurtSounds()) << "no second sound";
    EXPECT_TRUE(timeRuns()) << "no second freeze";
    EXPECT_EQ(p.velocity(), v) << "no second knock-back";

    // After the window the next hit counts again.
    step(60);
    p.BeHurtAndRepel(1, &sourceAt(1), {});
    // The bound is half a point and not the whole point of damage, since HP regenerates a little
    // during the 60 frames.
    EXPECT_LT(p.HP.V(), hp - 0.5f);
}

TEST_F(Hurts, AHitToZeroSoundsAndFreezesShowsNoHurtAndLiesOnTheNextRunningStep) {
    PlayerControl& p = *player();
    // One point left and one point of damage brings HP to exactly 0.
    p.HP.V(1);
    p.BeHurtAndRepel(1, &sourceAt(1), kRepel);
    EXPECT_EQ(p.HP.V(), 0);
    EXPECT_TRUE(hurtSounds());
    EXPECT_FALSE(timeRuns());
    EXPECT_FALSE(full("hurt"));
    EXPECT_FALSE(p.HurtFlying);
    EXPECT_EQ(p.velocity(), glm::vec2(0.0f)) << "no knock-back";
    int frames = 0;
    // The limit of 60 frames ends the loop even if the clock never restarts. The state is checked
    // just on frames that are still frozen, because the fall may begin once time runs.
    while (!timeRuns() && frames < 60) {
        step();
        ++frames;
        if (!timeRuns()) {
            EXPECT_EQ(p.aState, PlayerState::Normal) << "not while the game is frozen";
        }
    }
    step();
    EXPECT_EQ(p.aState, PlayerState::Lying);
    EXPECT_TRUE(full("fall"));
}

TEST_F(Hurts, KnockBackPushesAwayFromTheSource) {
    struct Case {
        const char* name;
        float sourceDx;
        glm::vec2 push;
        PlayerState state;
        glm::vec2 velocity;
        bool flying;
    };
    // The push is written as for a source on the left. With the source on the right its x is
    // mirrored, so {2.5, 3} becomes {-2.5, 3}, while y stays upward.
    const Case cases[] = {
        {"source on the right", 1, kRepel, PlayerState::Normal, {-kRepel.x, kRepel.y}, true},
        {"source on the left", -1, kRepel, PlayerState::Normal, kRepel, true},
        {"no push", 1, {0, 0}, PlayerState::Normal, {0, 0}, false},
        {"held against", 1, kRepel, PlayerState::Against, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeAt(kOpenCorridor, kCorridor, 90);  // out of the last hit's window
        PlayerControl& p = *player();
        p.aState = c.state;
        p.BeHurtAndRepel(1, &sourceAt(c.sourceDx), c.push);
        EXPECT_EQ(p.velocity(), c.velocity);
        EXPECT_EQ(p.HurtFlying, c.flying);
        // The hurt pose depends on the state and not on the push: the case without a push still
        // shows it, the one held against does not.
        EXPECT_EQ(full("hurt"), c.state == PlayerState::Normal);
        stepUntil([&] { return timeRuns(); }, 60);
        if (c.flying) {
            // Flying back: the direction keys do not steer and the speed limit does not apply.
            hold(c.velocity.x < 0 ? "d" : "a");
            step(3);
            // The key held here points against the flight, so any steering would have changed x
            // within the three steps.
            EXPECT_FLOAT_EQ(p.velocity().x, c.velocity.x);
            release(c.velocity.x < 0 ? "d" : "a");
            int landed = stepUntil([&] { return !p.HurtFlying; }, 120);
            // This rejects -1, never landed, as well as 0, not flying to begin with.
            EXPECT_GT(landed, 0);
            EXPECT_NEAR(y(), kCorridor, 0.03f);
        }
        // The cases share one player, so state and HP are put back before the next one.
        p.aState = PlayerState::Normal;
        p.HP.V(p.HP.max);
    }
}

TEST_F(Hurts, AHurtEndsTheStoryTheCharacterIsPartOf) {
    PlayerControl& p = *player();
    AVGSystem* runner = w.world.createObject("avg").addComponent<AVGSystem>();
    bool ended = false;
    runner->observer = [&](const StoryEvent& e) { ended |= e.kind == StoryEvent::Kind::End; };
    runner->StartStoryWithPlayer(
        p, std::make_shared<StoryTextResource>(StoryTextResource{"talk", "第一句\n第二句"}));
    step(5);
    // The story must still be running here, or its end could not be put down to the hit.
    ASSERT_FALSE(ended);
    EXPECT_FALSE(p.Controllable);
    EXPECT_EQ(p.usingAvgSystem.get(), runner);

    p.BeHurtAndRepel(1, &sourceAt(1), {});
    // No step lies between the hit and this check: the end event arrives within BeHurtAndRepel
    // itself.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(p.usingAvgSystem);
    EXPECT_TRUE(p.Controllable) << "the story's end gave control back";
}

}  // namespace
}  // namespace game::test
