/*
 * Puts the player on, above, below and at the end of a platform that can be passed from below, and
 * checks where the feet come to rest. The fixture looks up the platform's Ground component after
 * the level has started. Footing is judged by comparing the player's OnTheGround with that
 * component, and letting through by finding the player in its IgnoreUp list.
 */
#include "game/player/sensing/ground.h"

#include "tests/game/player/level_fixture.h"

// The catwalk of the boiler-room level, a pass-through platform.
namespace game::test {
namespace {

constexpr float kUnderCatwalk = 7.75f;
constexpr float kCatwalkEastEnd = 9.25f;

class Catwalk : public LevelWorld {
  public:
    void SetUp() override {
        LevelWorld::SetUp();
        startLevel();
        catwalk = w.world.find("Catwalk")->getComponent<Ground>();
        ASSERT_NE(catwalk, nullptr);
    }
    bool standsOnIt() { return player()->OnTheGround.get() == catwalk; }
    bool ignored() {
        return std::find(catwalk->IgnoreUp.begin(), catwalk->IgnoreUp.end(),
                         hm::Handle<PlayerControl>(player())) != catwalk->IgnoreUp.end();
    }
    // Lets the player fall the last 0.05 onto the platform, so footing comes about by landing; the
    // tests then start from feet exactly at the top.
    void standOnIt(float atX = kUnderCatwalk) {
        placeAt(atX, kCatwalk + 0.05f, 20);
        ASSERT_TRUE(standsOnIt());
        ASSERT_FLOAT_EQ(y(), kCatwalk);
    }
    Ground* catwalk = nullptr;
};

TEST_F(Catwalk, AJumpFromBelowPassesUpThroughAndLandsOnTheTop) {
    placeAt(kUnderCatwalk, kBoiler);
    tap("space");
    float highest = y();
    bool carriedFromBelow = false;
    for (int i = 0; i < 90; ++i) {
        step();
        highest = std::max(highest, y());
        // Footing with the feet more than 0.01 below the top would mean the platform caught the
        // player on the way up. The flag keeps even a single such frame.
        if (y() < kCatwalk - 0.01f && standsOnIt()) carriedFromBelow = true;
    }
    EXPECT_FALSE(carriedFromBelow);
    EXPECT_GT(highest, kCatwalk + 0.1f) << "not stopped by the underside";
    EXPECT_TRUE(standsOnIt());
    EXPECT_FLOAT_EQ(y(), kCatwalk) << "snapped to the top";
}

TEST_F(Catwalk, ACharacterFallingOntoItFromAboveLands) {
    // Let go in the air above the top, inside the platform's area: it must not be taken for one that
    // walked off.
    for (float above : {0.7f, 0.4f, 0.15f}) {
        SCOPED_TRACE(above);
        // The detour over the corridor takes away the footing of the previous round, so each drop
        // has to earn it again.
        placeAt(2, kCorridor);
        placeAt(kUnderCatwalk, kCatwalk + above, 60);
        EXPECT_TRUE(standsOnIt());
        EXPECT_FLOAT_EQ(y(), kCatwalk);
    }
}

TEST_F(Catwalk, TurningRoundOnItKeepsTheFooting) {
    standOnIt();
    for (const char* key : {"a", "d", "a", "d"}) {
        tap(key);
        EXPECT_TRUE(standsOnIt()) << key;
        EXPECT_NEAR(y(), kCatwalk, 1e-3f) << key;
    }
}

TEST_F(Catwalk, OnlyTwoSquatPressesWithinACycleDropThrough) {
    standOnIt();
    const float cycle = player()->KeyDownTimer.Cycle;
    // Six frames longer than the cycle. A tap itself takes two steps, hence the apart - 2 below:
    // with a cycle of 0.5 s, presses would come 36 frames apart, 2 of them in tap and 34 in step.
    const int apart = static_cast<int>(cycle * 60) + 6;
    for (int i = 0; i < 3; ++i) {
        tap("s");
        step(apart - 2);
    }
    EXPECT_TRUE(standsOnIt()) << "presses more than a cycle apart";
    EXPECT_FLOAT_EQ(y(), kCatwalk);

    // The last press is more than a cycle old, so this one counts as a first again. The next
    // follows 6 frames later and makes the pair.
    tap("s");
    step(4);
    ASSERT_TRUE(standsOnIt());
    tap("s");
    EXPECT_FALSE(standsOnIt());
    EXPECT_TRUE(ignored()) << "the platform lets it through";
    int ignoredFrames = stepUntil([&] { return !ignored(); }, 60);
    // 0.1 s is 6 frames at 60 a second.
    EXPECT_NEAR(ignoredFrames, 6, 1) << "for 0.1 s";
    stepUntil([&] { return y() <= kBoiler + 0.01f; }, 120);
    step(10);
    EXPECT_NEAR(y(), kBoiler, 0.03f);
    EXPECT_FALSE(standsOnIt());
}

TEST_F(Catwalk, WalkingOffAnEndDrops) {
    standOnIt(kCatwalkEastEnd - 0.4f);
    hold("d");
    int off = stepUntil([&] { return !standsOnIt(); }, 60);
    release("d");
    // Both -1, never left, and 0, not standing there at the start, fail here.
    ASSERT_GT(off, 0);
    EXPECT_GT(x(), kCatwalkEastEnd - 0.05f) << "only once past the end";
    step(60);
    EXPECT_NEAR(y(), kBoiler, 0.03f);
}

}  // namespace
}  // namespace game::test
