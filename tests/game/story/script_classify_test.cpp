/*
 * Checks the two lowest layers of the story script reader. classifyLine decides whether a line is
 * empty, talk or a command, and for a command which entry of the keyword table it is. The text
 * helpers split a script into lines and arguments, compare at a position and read numbers. None of
 * this needs a world or keeps state between calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/story/script/classify.h"
#include "game/story/script/keywords.h"
#include "game/story/script/story_text.h"

namespace game::story {
namespace {

// Turns the result into one string, so that a case table can hold it. A command is named by its
// text in the keyword table, which for a pattern entry is the expression itself.
std::string classified(std::string_view line) {
    LineInfo info = classifyLine(line);
    switch (info.kind) {
        case LineKind::Empty:
            return "empty";
        case LineKind::Talk:
            return "talk";
        case LineKind::Command:
            return std::string(keywordTable()[info.keyword].text);
    }
    return "?";
}

// The first entry that matches wins, so the order of the table is part of the script language. If
// "［獲得物品［" were tried before "［獲得物品［玩家1［", the player would be read as the item. Plain keywords
// must stand at the very start, so one leading space turns a command into talk. A bracket with no
// known keyword is talk too, and so is a line holding one space.
TEST(StoryClassify, KeywordOrderLongerFirstPatternsAtTheirPlaces) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"［獲得物品［玩家1［油燈", "［獲得物品［玩家1［"},
        {"［獲得物品［油燈", "［獲得物品［"},
        {"［失去物品［玩家0［鑰匙", "［失去物品［玩家0［"},
        {"［還原狀態機Clip", "［還原狀態機Clip"},  // listed far after "［還原", still wins
        {"［還原", "［還原"},
        {"［如果結束", "［如果結束"},
        {"［如果［開關［a", "［如果［"},
        {"［小灰［面向左", "［(?<go>.+)［面向(?<lr>[左右])"},
        // The facing pattern is tested before "［呼叫程式［" and matches anywhere in the line.
        {"［呼叫程式［門［面向左", "［(?<go>.+)［面向(?<lr>[左右])"},
        {"林安說［小灰［面向右", "［(?<go>.+)［面向(?<lr>[左右])"},
        // "［開啟［" comes before the facing pattern, so it keeps the line.
        {"［開啟［小灰［面向左", "［開啟［"},
        // The flip pattern comes after "-": a language-key line keeps it.
        {"-鑰匙［門［翻轉左右", "-"},
        {"［門［翻轉左右", "［(?<go>.+)［翻轉左右"},
        {"［設定狗狗面向左", "［設定狗狗面向左"},
        {"［面向左", "talk"},  // the pattern needs a name between the brackets
        {" ［開啟［a", "talk"},
        {"＃ 註解", "＃"},
        {"［註解＃ 註解", "［註解＃"},
        {"［等待［觀察按鍵", "［等待［"},
        {"［等待(幀)［3", "［等待(幀)［"},
        {"［如果", "talk"},
        {"［不存在的指令", "talk"},
        {"", "empty"},
        {" ", "talk"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(classified(line), expected) << line;
}

// In a line with two facings, go runs up to the last one, so "a［面向左" becomes the name and the
// direction is right. The dog takes four bytes in UTF-8 and must come back whole. Text before or
// after the match is ignored.
TEST(StoryClassify, PatternGroupsAreCodePointsAndGreedy) {
    LineInfo facing = classifyLine("［小灰［面向右");
    EXPECT_EQ(facing.go, "小灰");
    EXPECT_EQ(facing.lr, "右");
    LineInfo greedy = classifyLine("［a［面向左［面向右");
    EXPECT_EQ(greedy.go, "a［面向左");
    EXPECT_EQ(greedy.lr, "右");
    LineInfo wide = classifyLine("［🐕［面向左尾巴");
    EXPECT_EQ(wide.go, "🐕");
    EXPECT_EQ(wide.lr, "左");
    EXPECT_EQ(classifyLine("前言［周衡［翻轉左右").go, "周衡");
    // The offset counts bytes: four characters of three bytes each put the argument at 12.
    EXPECT_EQ(classifyLine("［開啟［門").argOffset, std::string_view("［開啟［").size());
}

// The flag removes tabs, while other spaces stay. A line break at the end leaves an empty last
// line, and a byte order mark is dropped so that the first command still starts its line. The
// position given to IsCheckInner counts code points: 2 skips "林安", which is six bytes.
TEST(StoryText, LinesArgumentsAndCodePointPrefixes) {
    EXPECT_EQ(splitStoryLines("", true), std::vector<std::string>{""});
    EXPECT_EQ(splitStoryLines("a\r\n\tb \n", true), (std::vector<std::string>{"a", "b ", ""}));
    EXPECT_EQ(splitStoryLines("a\tb", false), std::vector<std::string>{"a\tb"});
    EXPECT_EQ(splitStoryLines("\xEF\xBB\xBF［開啟［a", true), std::vector<std::string>{"［開啟［a"});
    EXPECT_EQ(splitAt("a［［b［", kBracket), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_TRUE(IsCheckInner("林安［開啟［", "［開啟", 2));
    EXPECT_FALSE(IsCheckInner("林安［開啟［", "［開啟", 1));
    EXPECT_TRUE(IsCheckInner("林安", "安", 1));
    EXPECT_FALSE(IsCheckInner("林", "林安", 0));  // clamped to the data, then compared
    EXPECT_FALSE(IsCheckInner("林安", "安", 5));
}

// The whole text must be a number apart from spaces around it, so "3 個" and "0x10" fail and do not
// read as 3 and 0. Commas between digits are dropped, but a leading one is refused. Values too
// large or too small for a float become infinity or 0 and still count as numbers.
TEST(StoryText, NumbersParseWithoutTheProcessLocale) {
    const std::pair<std::string_view, std::optional<float>> cases[] = {
        {"3", 3.0f},      {"-2.5", -2.5f},    {" 0.25 ", 0.25f},
        {"+4", 4.0f},     {"1,000", 1000.0f}, {".5", 0.5f},
        {"5.", 5.0f},     {"1e3", 1000.0f},   {"1e400", std::numeric_limits<float>::infinity()},
        {"1e-400", 0.0f}, {"", {}},           {"勇氣", {}},
        {"1.2.3", {}},    {",5", {}},         {"1e", {}},
        {"0x10", {}},     {"3 個", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseStoryNumber(text), expected) << text;
}

}  // namespace
}  // namespace game::story
