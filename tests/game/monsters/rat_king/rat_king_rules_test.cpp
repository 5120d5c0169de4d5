// The rat king's frame-step decisions, as tables of what it senses and what it does.
#include "game/monsters/rat_king/rat_king_rules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using M = RatKingMode;

// One row of the decision table: what the rat king senses, then the whole act expected back. An
// output the step leaves alone is written as a null pointer or -1, so a row can tell "do not touch
// the flag" from "set it to false".
struct StepCase {
    const char* what;
    RatKingSenses in;
    M mode;
    // A fade and a direct play are separate outputs: the grab is faded into, while the return to
    // the stand is played at once.
    const char* crossFadeTo;  // nullptr: none
    const char* playState;
    // 0 and 1 are the values the animator flag is set to.
    int walk, toCatch;  // -1: untouched
    bool chase;
};

// The two reaches differ on purpose of the rule: a run turns into a grab at 0.3 or nearer, but a
// grab just begun is dropped only beyond 0.6. At 0.5 with the grab pose reached it therefore moves
// on to catchingPlayer02, and at 0.65 in the same pose it goes back to goToPlayer, because the
// distance is judged before the pose.
TEST(RatKingRules, EachModeDecidesByDistanceAndTheReachedState) {
    const StepCase cases[] = {
        {"far, not yet walking: starts the run and stops there", {M::goToPlayer, 2.0f, false, kRatKingRun},
         M::goToPlayer, kRatKingRun, nullptr, 1, -1, false},
        {"far, walking, the run reached: chases", {M::goToPlayer, 2.0f, true, kRatKingRun}, M::goToPlayer,
         nullptr, nullptr, -1, -1, true},
        {"far, walking, still fading into the run: waits", {M::goToPlayer, 2.0f, true, ""}, M::goToPlayer, nullptr,
         nullptr, -1, -1, false},
        {"exactly at the reach: the grab starts", {M::goToPlayer, 0.3f, true, kRatKingRun}, M::catchingPlayer01,
         kRatKingGrab, nullptr, 0, 1, false},
        {"inside the reach", {M::goToPlayer, 0.29f, true, kRatKingRun}, M::catchingPlayer01, kRatKingGrab, nullptr,
         0, 1, false},
        {"grab starting, she is at 0.65: it runs again", {M::catchingPlayer01, 0.65f, false, ""}, M::goToPlayer,
         nullptr, nullptr, -1, 0, false},
        {"grab starting, exactly at the second reach: the grab goes on", {M::catchingPlayer01, 0.6f, false, ""},
         M::catchingPlayer01, nullptr, nullptr, -1, -1, false},
        {"grab pose reached with her within reach", {M::catchingPlayer01, 0.5f, false, kRatKingGrab},
         M::catchingPlayer02, nullptr, nullptr, -1, 0, false},
        {"grab pose reached but she got beyond the second reach: the escape wins",
         {M::catchingPlayer01, 0.65f, false, kRatKingGrab}, M::goToPlayer, nullptr, nullptr, -1, 0, false},
        {"grab under way: distance no longer matters", {M::catchingPlayer02, 5.0f, false, kRatKingGrab},
         M::catchingPlayer02, nullptr, nullptr, -1, -1, false},
        {"back at the stand: the chase resumes", {M::catchingPlayer02, 5.0f, false, kRatKingStand}, M::goToPlayer,
         nullptr, kRatKingStand, -1, 0, false},
        {"showing itself: nothing", {M::init, 0.1f, false, kRatKingShow}, M::init, nullptr, nullptr, -1, -1, false},
        {"caught her: nothing", {M::caughtPlaer, 0.0f, false, kRatKingHold}, M::caughtPlaer, nullptr, nullptr, -1,
         -1, false},
        {"an unused mode: nothing", {M::rest, 0.1f, true, kRatKingRun}, M::rest, nullptr, nullptr, -1, -1, false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RatKingAct act = ratKingStep(c.in);
        EXPECT_EQ(act.mode, c.mode);
        // An unset output becomes "none" on both sides, so an unexpected fade fails the row just
        // as a missing one does.
        EXPECT_EQ(act.crossFadeTo.value_or("none"), c.crossFadeTo ? c.crossFadeTo : "none");
        EXPECT_EQ(act.playState.value_or("none"), c.playState ? c.playState : "none");
        // An unset flag reads as -1, a set one as 0 or 1, which matches the way the rows are
        // written.
        EXPECT_EQ(act.walk ? int(*act.walk) : -1, c.walk);
        EXPECT_EQ(act.toCatch ? int(*act.toCatch) : -1, c.toCatch);
        EXPECT_EQ(act.chase, c.chase);
    }
}

// Both grab modes allow a catch. Once the mode is caughtPlaer the answer is no, so a repeated grab
// event cannot count as a second catch.
TEST(RatKingRules, AGrabLandsOnlyWhileAGrabIsUnderWay) {
    EXPECT_TRUE(ratKingMayCatch(M::catchingPlayer01));
    EXPECT_TRUE(ratKingMayCatch(M::catchingPlayer02));
    for (M m : {M::init, M::searchingPlayer, M::rest, M::caughtPlaer, M::goToPlayer}) {
        EXPECT_FALSE(ratKingMayCatch(m)) << int(m);
    }
}

// The arguments are its own x, the player's x and the present facing. From 3 towards 1 gives -1
// and towards 5 gives 1; at equal x the third argument comes back unchanged.
TEST(RatKingRules, ItFacesThePlayerAndKeepsItsFacingWhenLevel) {
    EXPECT_EQ(faceSignTowards(3, 1, 1), -1);
    EXPECT_EQ(faceSignTowards(3, 5, -1), 1);
    EXPECT_EQ(faceSignTowards(3, 3, -1), -1);
    EXPECT_EQ(faceSignTowards(3, 3, 1), 1);
}

}  // namespace
}  // namespace game
