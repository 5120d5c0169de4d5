/*
 * Checks the rules for examining objects and mounting ladders as plain functions on values, with
 * no world or input behind them. The tests follow the order of a decision: may this player examine
 * that object, which of several candidates wins, and what the hint then shows. Permission is
 * covered twice, first by varying the player's state with everything else allowing, then by
 * closing one gate at a time. The ladder height rule stands apart from that chain.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/survey_rules.h"

namespace game::survey_rules {
namespace {

TEST(SurveyRules, WhoMayExamineWhatByState) {
    struct Case {
        PlayerState state;
        bool plain, door, gate;
    };
    // Lying or carrying oil: doors only; crawling: pipe gates only; hidden, climbing and the rest: nothing
    // through the chooser (the hiding place reads its own key).
    const Case cases[] = {
        {PlayerState::Normal, true, true, true},        {PlayerState::CarryObject, false, true, false},
        {PlayerState::Lying, false, true, false},       {PlayerState::Crawl, false, false, true},
        {PlayerState::Hide, false, false, false},       {PlayerState::Climb, false, false, false},
        {PlayerState::Stop, false, false, false},       {PlayerState::WakingUp, false, false, false},
        {PlayerState::died, false, false, false},
    };
    for (const Case& c : cases) {
        // The enum prints as its number, which tells the row when an expectation fails.
        SCOPED_TRACE(static_cast<int>(c.state));
        Surveyer who;
        who.state = c.state;
        EXPECT_EQ(checkCanSurvey(who, true, true, {}), c.plain);
        EXPECT_EQ(checkCanSurvey(who, true, true, {.door = true}), c.door);
        EXPECT_EQ(checkCanSurvey(who, true, true, {.crawlUsable = true}), c.gate);
    }
}

TEST(SurveyRules, AnyOneGateClosedStopsTheExamination) {
    struct Case {
        const char* why;
        Surveyer who;
        bool active = true, allows = true;
    };
    // The default Surveyer has to be allowed first; otherwise a refusal in the loop could come
    // from something other than the one thing its row changes.
    Surveyer ok;
    ASSERT_TRUE(checkCanSurvey(ok, true, true, {}));
    const Case cases[] = {
        {"not controllable", {.controllable = false}},
        {"the pause after the last one", {.timerDue = false}},
        {"no hit points", {.hp = 0}},
        {"out of play (menu, game over)", {.inWorld = false}},
        {"rolling", {.rolling = true}},
        {"aiming", {.aiming = true}},
        {"object switched off", ok, false, true},
        {"object not examinable now", ok, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The object is asked about as a door, which the state table above allows for a normal
        // player, so being a door overrides none of these gates.
        EXPECT_FALSE(checkCanSurvey(c.who, c.active, c.allows, {.door = true}));
    }
}

TEST(SurveyRules, TheHighestPriorityWinsAndATieGoesToTheOneEnteredFirst) {
    // Candidates are listed latest-entered first, so the one entered first is last.
    struct Case {
        std::vector<float> priorities;
        int chosen;
    };
    // In {1, 1} the answer is 1, the last index, while in {2, 1, 1} the strictly higher 2 wins at
    // index 0 whatever was entered first. An empty list gives -1. The row {-1, -1} shows that a
    // negative priority still competes: it yields index 1, not "none".
    const Case cases[] = {
        {{}, -1}, {{0}, 0}, {{1, 1}, 1}, {{2, 1, 1}, 0}, {{1, 3, 2}, 1}, {{0, 0, 0}, 2}, {{-1, -1}, 1},
    };
    for (const Case& c : cases) {
        int chosen = choose(c.priorities.size(), [&](size_t i) { return c.priorities[i]; });
        EXPECT_EQ(chosen, c.chosen) << ::testing::PrintToString(c.priorities);
    }
}

TEST(SurveyRules, TheExamineBoxSaysWhatTheChosenObjectDoes) {
    const glm::vec4 white(1.0f), green(0, 1, 0, 1), red(1, 0, 0, 1);
    struct Case {
        const char* what;
        Chosen chosen;
        PlayerState state;
        bool change, box, icon;
        std::string_view text;
        glm::vec4 color;
    };
    // A door's word comes from its lock state, so its own text "ignored" must not appear, and a
    // locked door takes its infoColor. The last two rows differ only in state: with nothing
    // chosen, a normal player's box is changed to closed, while a hiding player's is left
    // untouched through change = false.
    const Case cases[] = {
        {"an object", {.any = true, .text = "TAKE"}, PlayerState::Normal, true, true, true, "TAKE", white},
        {"an open door", {.any = true, .door = true, .text = "ignored"}, PlayerState::Normal, true, true, true, "ENTER", white},
        {"a locked door with its key", {.any = true, .door = true, .locked = true, .canUnlock = true, .infoColor = green, .text = ""},
         PlayerState::Normal, true, true, true, "UNLOCK", green},
        {"a locked door without it", {.any = true, .door = true, .locked = true, .canUnlock = false, .infoColor = red, .text = ""},
         PlayerState::Normal, true, true, false, "LOCK", red},
        {"nothing", {}, PlayerState::Normal, true, false, false, "", white},
        {"nothing while hidden: the hiding place's own hint stays", {}, PlayerState::Hide, false, false, false, "", white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hint hint = hintFor(c.chosen, c.state);
        EXPECT_EQ(hint.change, c.change);
        EXPECT_EQ(hint.box, c.box);
        EXPECT_EQ(hint.icon, c.icon);
        EXPECT_EQ(hint.text, c.text);
        EXPECT_EQ(hint.color, c.color);
    }
}

TEST(SurveyRules, ALadderIsMountedFromTheFloorUpToItsLastStep) {
    // A ladder whose top is 3 units up: from the floor, and up to 0.3 under the top, not above.
    EXPECT_TRUE(mountsFromBelow(0, 3));
    // 2.7 is the limit itself, 3 - 0.3, and still counts; 2.75 is refused although it lies below
    // the top.
    EXPECT_TRUE(mountsFromBelow(2.7f, 3));
    EXPECT_FALSE(mountsFromBelow(2.75f, 3));
    EXPECT_FALSE(mountsFromBelow(3.5f, 3));
}

}  // namespace
}  // namespace game::survey_rules
