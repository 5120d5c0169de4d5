// Story scripts from tests/fixtures/story played through the same headless run as `story run`.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "story_test_support.h"

namespace game {
namespace {

using test::runFixture;
using Kind = HeadlessStoryEvent::Kind;
using Texts = std::vector<std::string>;

// The run leaves its switches and numbers in the static tables of DataCenter, so they can be read
// after it has ended. at() throws for a missing key, so each line also proves that the script
// added that key.
TEST(StoryControl, SwitchesAndNumbers) {
    auto result = runFixture("switches_and_numbers.txt");
    EXPECT_TRUE(result.ended);
    EXPECT_TRUE(result.errors().empty());
    auto& bools = DataCenter::GlobalDataBoolTable;
    auto& floats = DataCenter::GlobalDataFloatTable;
    EXPECT_TRUE(bools.at("門開了"));
    EXPECT_FALSE(bools.at("燈亮著"));
    EXPECT_EQ(floats.at("勇氣"), 1.0f);  // "加" on a missing key starts from 0
    EXPECT_EQ(floats.at("油量"), 2.5f);
    EXPECT_EQ(floats.at("備份"), 2.5f);  // "設定" from another key copies its value
    // NaN is not equal to itself, so a comparison with EXPECT_EQ could never pass here.
    EXPECT_TRUE(std::isnan(floats.at("歸零")));
    EXPECT_EQ(floats.at("無效"), 0.0f);  // unknown operation: the key is added, nothing else
}

// The same script runs with three starting states, and the blocks are judged one by one. In the
// third, 勇氣 is 2 and 門檻 is 3, so it is both enough and below the threshold. In the first, 0 is not
// enough and is below 1.
TEST(StoryControl, ConditionsByKind) {
    struct Case {
        HeadlessStoryOptions options;
        Texts talks;
    };
    Case cases[] = {
        {{.floats = {{"勇氣", 0}, {"門檻", 1}}}, {"沒設定的開關當成關閉", "勇氣比門檻小", "沒有櫃子"}},
        {{.bools = {{"門開了", true}, {"沒設定", true}},
          .floats = {{"勇氣", 2}, {"門檻", 1}},
          .objects = {"舊櫃子"}},
         {"門開了", "勇氣夠", "有櫃子"}},
        {{.bools = {{"門開了", false}}, .floats = {{"勇氣", 2}, {"門檻", 3}}},
         {"沒設定的開關當成關閉", "勇氣夠", "勇氣比門檻小", "沒有櫃子"}},
    };
    for (Case& c : cases) {
        auto result = runFixture("conditions.txt", c.options);
        EXPECT_EQ(result.talkTexts(), c.talks);
        EXPECT_TRUE(result.ended);
        EXPECT_TRUE(result.errors().empty());
    }
}

TEST(StoryControl, MissingSwitchWithNegatedMarkerRunsTheBlockAndSaysSo) {
    // The tests here that look for a line in the log turn storyLog on. No switch is given at all,
    // so the script meets a missing one.
    auto result = runFixture("conditions.txt", {.floats = {{"勇氣", 0}, {"門檻", 0}}, .storyLog = true});
    EXPECT_TRUE(test::loggedLine(result, "找不到[沒設定]所以自動判定為false"));
    EXPECT_TRUE(test::loggedLine(result, "開關目前為關閉或不存在，進行AVG"));
    EXPECT_TRUE(test::loggedLine(result, "開關跳過AVG"));
}

// The object exists but is switched off, and the condition must still find it. Both numbers are 0,
// and since 0 is not less than 0, the line about the threshold stays out.
TEST(StoryControl, ObjectConditionsSeeInactiveObjects) {
    HeadlessStoryOptions options;
    options.floats = {{"勇氣", 0}, {"門檻", 0}};
    options.setup = [](hm::World& world, AVGSystem&) { world.createObject("舊櫃子").setActive(false); };
    auto result = runFixture("conditions.txt", options);
    EXPECT_EQ(result.talkTexts(), (Texts{"沒設定的開關當成關閉", "有櫃子"}));
}

// In the first run the outer condition is false and the inner one true. A skip that stopped at the
// first end marker would go on at "外層之後", so the skip has to count nested blocks and resume behind
// the outer end, at "結尾".
TEST(StoryControl, NestedBlocksAreSkippedWhole) {
    EXPECT_EQ(runFixture("nested_skip.txt", {.bools = {{"內層", true}}}).talkTexts(), Texts{"結尾"});
    EXPECT_EQ(runFixture("nested_skip.txt", {.bools = {{"外層", true}}}).talkTexts(),
              (Texts{"外層", "外層之後", "結尾"}));
    EXPECT_EQ(runFixture("nested_skip.txt", {.bools = {{"外層", true}, {"內層", true}}}).talkTexts(),
              (Texts{"外層", "內層", "外層之後", "結尾"}));
}

// With no end marker the skip runs off the script, and that counts as a normal end in the same
// frame. The switch set before the condition proves that the script did start, and the one behind
// it must never be added.
TEST(StoryControl, FalseConditionWithoutItsEndEndsTheScript) {
    auto result = runFixture("missing_if_end.txt");
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(test::framesOf(result, Kind::End), std::vector<int>{0});
    EXPECT_TRUE(result.talkTexts().empty());
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.at("開始"));
    EXPECT_FALSE(DataCenter::GlobalDataBoolTable.contains("不會執行"));
}

// The loop passes its label three times and leaves through a jump. When two labels share a name,
// the first one is the target. A jump to an unknown label is logged and does nothing else.
TEST(StoryControl, LabelsLoopsDuplicateLabelsAndMissingLabels) {
    auto result = runFixture("labels.txt", {.storyLog = true});
    EXPECT_EQ(result.talkTexts(), (Texts{"第幾圈", "第幾圈", "第幾圈", "第一個出口"}));
    EXPECT_TRUE(result.ended);
    EXPECT_TRUE(test::loggedLine(result, "找不到標記[不存在的標記]，繼續執行下一行"));
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("圈數"), 3.0f);
}

// The loop never waits for a frame, so without a limit the first frame would never finish. The
// limit ends the script at frame 0 with one error that names it.
TEST(StoryControl, RunawayJumpLoopIsStoppedWithAFlatStack) {
    auto result = runFixture("runaway_loop.txt");
    EXPECT_TRUE(result.ended);
    ASSERT_EQ(result.errors().size(), 1u);
    EXPECT_NE(result.errors()[0].find("10000"), std::string::npos);
    EXPECT_EQ(test::framesOf(result, Kind::End), std::vector<int>{0});
}

// The talk line counts as well: 9999 number lines and the talk make exactly 10000 and fit. With
// 10000 number lines the talk would be number 10001, so it is never shown.
TEST(StoryControl, TenThousandImmediateLinesRunInOneFrameStepOneMoreIsARunaway) {
    auto script = [](int immediate) {
        std::string text;
        for (int i = 0; i < immediate; ++i) text += "［數值［n［加［1\n";
        // The last line has no line break, so the script does not gain an empty line that would
        // shift the count.
        return text + "完";
    };
    auto fits = runStoryHeadless({.text = script(9999)});
    EXPECT_TRUE(fits.errors().empty());
    EXPECT_EQ(fits.talkTexts(), Texts{"完"});
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("n"), 9999.0f);

    auto runaway = runStoryHeadless({.text = script(10000)});
    EXPECT_EQ(runaway.errors().size(), 1u);
    EXPECT_TRUE(runaway.talkTexts().empty());
    EXPECT_TRUE(runaway.ended);
}

TEST(StoryControl, WaitsInFramesAndGameSeconds) {
    HeadlessStoryOptions options;
    // The confirm delay would be added to every talk line, so it is set to 0 to leave just the
    // reveal and the waits.
    options.setup = [](hm::World&, AVGSystem& avg) { avg.confirmDelay = 0; };
    auto result = runFixture("waits.txt", options);
    ASSERT_EQ(result.talkTexts(), (Texts{"零幀", "三幀後", "一秒後"}));
    auto talks = test::framesOf(result, Kind::Talk);
    // A zero-frame wait goes on in the same frame. A talk line of n boxes is revealed one box per
    // 0.05 s (three frames) from the frame after it appears, so it is confirmed 3n frames later.
    EXPECT_EQ(talks[0], 0);
    // "零幀" has two boxes, so it takes 6 frames, and the wait adds 3, which makes 9.
    EXPECT_EQ(talks[1], 3 * 2 + 3);
    // "三幀後" takes 9 frames and the second adds 60, so the last line comes near frame 78. Game
    // seconds are summed from frame times, and rounding may move it by one frame.
    EXPECT_NEAR(talks[2], talks[1] + 3 * 3 + 60, 1);

    // A stopped game clock holds the game-seconds wait; frames keep counting.
    options.beforeFrame = [](hm::World&, AVGSystem&, int frame) {
        // The second line is done at about frame 18, so frame 20 lies inside the one-second wait.
        // The clock stands still for 200 frames, which moves the last talk from about 78 to about
        // 278 and leaves the earlier ones where they were.
        if (frame == 20) GameTimer::active()->setPlaying(false);
        if (frame == 220) GameTimer::active()->setPlaying(true);
    };
    auto stopped = runFixture("waits.txt", options);
    auto stoppedTalks = test::framesOf(stopped, Kind::Talk);
    ASSERT_EQ(stoppedTalks.size(), 3u);
    EXPECT_EQ(stoppedTalks[1], talks[1]);
    EXPECT_NEAR(stoppedTalks[2], talks[2] + 200, 1);
}

TEST(StoryControl, FailedCommandsAreLoggedWithTheirLineAndTheScriptGoesOn) {
    auto result = runFixture("errors_go_on.txt", {.storyLog = true});
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.talkTexts(), (Texts{"條件錯了也繼續", "玩家1才看得到", "最後一句"}));
    // The line numbers are taken from the events, in the order the errors happened. A failed
    // command is reported and passed over, so the later lines in the list also prove that the
    // script went on.
    std::vector<int> errorLines;
    for (const auto& e : result.events) {
        if (e.kind == Kind::Error) errorLines.push_back(e.line);
    }
    EXPECT_EQ(errorLines, (std::vector<int>{1, 2, 3, 5, 8, 9}));
    EXPECT_TRUE(test::loggedLine(result, "<color=red>警告:當結束沒有回撥訊息，將直接進行下一步</color>"));
    EXPECT_TRUE(test::loggedLine(result, "flow:a,b"));
}

TEST(StoryControl, ChoicesBranchOnTheLastPick) {
    // Picks count from 1. The number is kept as a float under "系統-選擇", where the script's own
    // conditions read it to choose the branch.
    for (int pick : {1, 2}) {
        auto result = runFixture("choice.txt", {.choices = {pick}});
        EXPECT_TRUE(result.ended);
        ASSERT_EQ(test::framesOf(result, Kind::Choice).size(), 1u);
        Texts expected{"林安：門後有聲音。", pick == 1 ? "林安屏住呼吸。" : "林安：有人嗎？"};
        EXPECT_EQ(result.talkTexts(), expected);
        EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("系統-選擇"), static_cast<float>(pick));
    }
    // Confirming with nothing picked keeps the choice open.
    auto undecided = runFixture("choice.txt", {.maxFrames = 300});
    EXPECT_FALSE(undecided.ended);
    EXPECT_EQ(undecided.talkTexts().size(), 1u);
}

}  // namespace
}  // namespace game
