// The quick-time events' rules on plain data: judging a prompt's frame, the fight's data, the swing.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/minigames/qte/mist_city_qte_data.h"
#include "game/minigames/qte/qte_rules.h"

namespace game::qte {
namespace {

using Outcome = PromptFrame::Outcome;

TEST(QteRules, APromptFrameIsJudgedTimeFirstThenTheWantedButtonThenAnyOther) {
    FightData fight;
    // Only l and r get a setting, so space is a button this fight does not know: pressing it while
    // l is wanted leaves the prompt Waiting instead of giving WrongButton.
    fight.gameInputToAnimationNameDictionary = {{GameInput::l, {"ok", "miss", "l-tip"}},
                                                {GameInput::r, {"ok", "miss", "r-tip"}}};
    struct Case {
        const char* name;
        InputCommand command;
        // Reaching the limit already counts as time up: with a limit of 1, a step time of 1.0
        // gives TimeUp although l is down, and a limit of 0 ends the prompt at 0.0.
        float stepTime;
        std::array<bool, kGameInputCount> down;  // l, r, space
        Outcome outcome;
        GameInput shown;
    } cases[] = {
        {"nothing pressed",
         {GameInput::l, 1},
         0.5f,
         {false, false, false},
         Outcome::Waiting,
         GameInput::space},
        {"the wanted button", {GameInput::l, 1}, 0.5f, {true, false, false}, Outcome::Success, GameInput::l},
        {"the wanted and another",
         {GameInput::l, 1},
         0.5f,
         {true, true, true},
         Outcome::Success,
         GameInput::l},
        {"another button of the fight",
         {GameInput::l, 1},
         0.5f,
         {false, true, false},
         Outcome::WrongButton,
         GameInput::r},
        {"a button the fight does not know",
         {GameInput::l, 1},
         0.5f,
         {false, false, true},
         Outcome::Waiting,
         GameInput::space},
        {"time is up, even with the button",
         {GameInput::l, 1},
         1.0f,
         {true, false, false},
         Outcome::TimeUp,
         GameInput::l},
        {"a limit of 0 on the first frame",
         {GameInput::r, 0},
         0.0f,
         {false, true, false},
         Outcome::TimeUp,
         GameInput::r},
    };
    for (const Case& c : cases) {
        PromptFrame frame = judgePrompt(fight, c.command, c.stepTime, c.down);
        EXPECT_EQ(frame.outcome, c.outcome) << c.name;
        // The button shown is not compared while waiting, so the space in the Waiting rows is only
        // a filler.
        if (c.outcome != Outcome::Waiting) {
            EXPECT_EQ(frame.shown, c.shown) << c.name;
        }
    }
}

TEST(QteRules, TheFightsDataIsReadOrRefusedWithItsReason) {
    std::string error;
    auto data = MistCityQTEData::parse(
        R"({"gameInputToAnimationNameDictionary": [{"input": "space", "tip": "t", "success": "s", "fail": "f"}],
            "inputCommandList": [{"input": "space", "limitTime": 0.5}]})",
        error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->inputCommandList.size(), 1u);
    EXPECT_EQ(data->setting(GameInput::space)->fail, "f");
    // The reason is matched as a part of the message. The row with the negative limit also lists l
    // in the dictionary, because a prompt without a setting is refused for that alone.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"inputCommandList": [{"input": "up"}]})", "input must be"},
        {R"({"inputCommandList": [{"input": "l"}]})", "沒有動畫設定"},
        {R"({"gameInputToAnimationNameDictionary": [{"input": "l"}, {"input": "l"}]})", "listed twice"},
        {R"({"gameInputToAnimationNameDictionary": [{"input": "l"}], "inputCommandList": [{"input": "l", "limitTime": -1}]})",
         "不可為負"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a reason left by the row before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(MistCityQTEData::parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(QteRules, TheMarkerSwingsBetweenItsEnds) {
    // The last argument of markerX is an angle in radians: a quarter turn either way gives the
    // ends, and 0 the middle, (10 + 410) / 2 = 210.
    const float half = std::numbers::pi_v<float> / 2;
    EXPECT_FLOAT_EQ(markerX(10, 410, -half), 10);
    EXPECT_FLOAT_EQ(markerX(10, 410, half), 410);
    EXPECT_FLOAT_EQ(markerX(10, 410, 0), 210);
    // Read as x, y, width and height, the first rectangle ends at 10: one starting at 9 shares a 1
    // by 1 corner with it, one starting at 10 only an edge.
    EXPECT_TRUE(overlaps({0, 0, 10, 10}, {9, 9, 5, 5}));
    EXPECT_FALSE(overlaps({0, 0, 10, 10}, {10, 0, 5, 5})) << "touching edges do not overlap";
}

}  // namespace
}  // namespace game::qte
