// The story-tool executable: exit statuses, its JSON lines and lint output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "game/story/script/keywords.h"
#include "game/story/script/lint.h"
#include "story_test_support.h"

namespace {

using game::test::runTool;
using game::test::ToolRun;

std::string fixture(const std::string& name) {
    return std::string(HM_FIXTURES) + "/story/" + name;
}

TEST(StoryTool, RunPrintsJsonLinesAndEndsWithTheTables) {
    // Seeds one switch and one number and picks the second option, so the final tables can be
    // checked for the seeds as well as for the stored choice.
    ToolRun run =
        runTool("run " + fixture("choice.txt") + " --choose 2 --bool 見過小灰=true --float 油量=0.1");
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 4u);
    auto first = nlohmann::json::parse(run.lines[0]);
    EXPECT_EQ(first["kind"], "talk");
    EXPECT_EQ(first["line"], 1);
    EXPECT_EQ(first["raw"], "林安：門後有聲音。");
    // This line has no markup, so the visible text equals the raw one.
    // RunReportsVisibleTextAndTakesKeyPresses covers a line where they differ.
    EXPECT_EQ(first["text"], first["raw"]);
    auto choice = nlohmann::json::parse(run.lines[1]);
    EXPECT_EQ(choice["kind"], "choice");
    EXPECT_EQ(choice["options"], (nlohmann::json{"等一下", "出聲叫人"}));
    EXPECT_EQ(nlohmann::json::parse(run.lines[2])["text"], "林安：有人嗎？");
    // The output closes in a fixed order: the end event is second to last and the tables come
    // last.
    EXPECT_EQ(nlohmann::json::parse(run.lines[run.lines.size() - 2])["kind"], "end");
    auto tables = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(tables["kind"], "tables");
    EXPECT_EQ(tables["bool"]["見過小灰"], true);
    // Compared as printed text on purpose: a single-precision 0.1 widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(tables["float"]["油量"].dump(), "0.1");
    // Picks count from one, so --choose 2 is stored as 2.0.
    EXPECT_EQ(tables["float"]["系統-選擇"], 2.0);
}

TEST(StoryTool, ExitStatuses) {
    // Status 1 means the work was done but the result is bad: a run that did not finish, lint
    // findings, or an exploration that was cut or stuck. Status 2 means it could not be done as
    // asked: a missing file, a wrong argument, or --choose 3 on a choice with two options.
    const std::pair<std::string, int> cases[] = {
        {"run " + fixture("choice.txt") + " --no-confirm --max-frames 50", 1},
        {"run " + fixture("choice.txt") + " --max-frames 400", 1},  // no pick for the choice
        {"run " + fixture("waits.txt") + " --object 櫃子 --story-log", 0},
        {"run " + fixture("does-not-exist.txt"), 2},
        {"run", 2},
        {"run " + fixture("choice.txt") + " --choose 3", 2},
        {"run " + fixture("choice.txt") + " --bool x=maybe", 2},
        {"run " + fixture("choice.txt") + " --float x=lots", 2},
        {"run " + fixture("choice.txt") + " --max-frames", 2},
        {"run " + fixture("choice.txt") + " --wat", 2},
        {"frobnicate", 2},
        {"lint " + fixture("lint_faults.txt"), 1},
        {"lint " + fixture("choice.txt") + " " + fixture("labels.txt"), 1},  // labels.txt doubles a label
        {"lint " + fixture("choice.txt") + " " + fixture("nested_skip.txt"), 0},
        {"lint " + fixture("does-not-exist.txt"), 2},
        {"run " + fixture("choice.txt") + " --press e", 2},
        {"run " + fixture("choice.txt") + " --press nokey@3", 2},
        {"run " + fixture("choice.txt") + " --press e@0", 2},
        {"play", 2},
        {"play " + fixture("does-not-exist.txt"), 2},
        {"play " + fixture("choice.txt") + " --size 10x10", 2},
        {"explore " + fixture("choice.txt"), 0},
        {"explore " + fixture("explore_loop.txt") + " --max-paths 3 --max-frames 300", 1},
        {"explore", 2},
        {"explore " + fixture("does-not-exist.txt"), 2},
        {"explore " + fixture("choice.txt") + " --max-paths 0", 2},
        {"explore " + fixture("choice.txt") + " --data-dir", 2},
    };
    for (const auto& [arguments, status] : cases) EXPECT_EQ(runTool(arguments).status, status) << arguments;
}

TEST(StoryTool, RunReportsVisibleTextAndTakesKeyPresses) {
    // The key goes down on frame 10, and the first talk below has to carry that same frame: the
    // answer is shown without a frame of delay.
    ToolRun run = runTool("run " + fixture("keycheck_timed.txt") + " --press e@10");
    ASSERT_EQ(run.status, 0);
    std::vector<std::pair<int, std::string>> talks;
    for (const auto& line : run.lines) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "talk") talks.emplace_back(j["frame"].get<int>(), j["text"].get<std::string>());
    }
    ASSERT_EQ(talks.size(), 3u);
    EXPECT_EQ(talks[0], std::make_pair(10, std::string("按對了")));
    EXPECT_EQ(talks[1].second, "成功");

    ToolRun markup = runTool("run " + fixture("markup_lines.txt"));
    ASSERT_EQ(markup.status, 0);
    auto cut = nlohmann::json::parse(markup.lines[3]);
    // The raw field keeps the markup as written, while the visible text drops the colour word and
    // stops at the break.
    EXPECT_EQ(cut["raw"], "［reset-color］前半［break］後半");
    EXPECT_EQ(cut["text"], "前半");
    EXPECT_FALSE(cut.contains("face"));

    ToolRun demo = runTool("run " + std::string(HM_SOURCE_ASSETS) + "/story/demo-dialogue.txt --choose 1");
    auto first = nlohmann::json::parse(demo.lines[0]);
    // One string holds the side, the sheet's path and, after the #, the name of the face in that
    // sheet.
    EXPECT_EQ(first["face"], "left:sprites/faces/lin-an.sheet.json#face-calm");
}

TEST(StoryTool, PlayShowsTheScriptInAWindowAndTakesAPicture) {
    // The process id in the name keeps test processes running at the same time from using the same
    // picture.
    std::filesystem::path picture = std::filesystem::temp_directory_path() /
                                    ("hollowmere-story-play-" + std::to_string(getpid()) + ".png");
    // Removes a picture left by an earlier process with the same id, so that finding one
    // afterwards proves this run wrote it.
    std::filesystem::remove(picture);
    ToolRun run = runTool("play " + std::string(HM_SOURCE_ASSETS) +
                          "/story/demo-dialogue.txt --offscreen --frames 20 "
                          "--screenshot " +
                          picture.string());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(picture));
    std::filesystem::remove(picture);
}

TEST(StoryTool, StoryLogLinesAreReported) {
    ToolRun run = runTool("run " + fixture("labels.txt") + " --story-log");
    bool found = false;
    for (const auto& line : run.lines) {
        auto j = nlohmann::json::parse(line);
        // A jump to a missing label is not fatal: it is logged and the script goes on with the
        // next line. Without --story-log this test has nothing to find.
        if (j["kind"] == "log" && j["text"] == "找不到標記[不存在的標記]，繼續執行下一行") found = true;
    }
    EXPECT_TRUE(found);
}

TEST(StoryTool, RunAndExploreKeepSavesOutOfThePlayersDataFolder) {
    std::filesystem::path home = std::filesystem::temp_directory_path() / ("hm-story-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    // Passed as an environment assignment in front of the command, so the tool sees a player
    // folder inside the temporary one. The single quotes protect the path from the shell.
    const std::string player = "HOLLOWMERE_DATA_DIR='" + (home / "player").string() + "'";
    for (const char* command : {"run", "explore"}) {
        EXPECT_EQ(runTool(std::string(command) + " " + fixture("saves.txt"), player).status, 0) << command;
        // The absent database is the proof: the script saves, yet neither command may leave its
        // file in the player's folder.
        EXPECT_FALSE(std::filesystem::exists(home / "player" / "preferences.sqlite")) << command;
    }
    const std::string chosen = (home / "chosen").string();
    // The variable still points at the player folder here, so the file appearing in the chosen one
    // shows that --data-dir takes precedence.
    EXPECT_EQ(runTool("run " + fixture("saves.txt") + " --data-dir '" + chosen + "'", player).status, 0);
    EXPECT_TRUE(std::filesystem::exists(home / "chosen" / "preferences.sqlite"));
    std::filesystem::remove_all(home);
}

nlohmann::json exploreJson(const std::string& arguments, int expectedStatus) {
    ToolRun run = runTool("explore " + arguments);
    EXPECT_EQ(run.status, expectedStatus) << arguments;
    if (run.lines.size() != 1) {
        // Fatal assertions can't be used in a function that returns a value, so the failure is
        // recorded and a null value returned. Callers can still index that, and looping over its
        // paths visits nothing.
        ADD_FAILURE() << arguments << ": expected one JSON line, got " << run.lines.size();
        return {};
    }
    return nlohmann::json::parse(run.lines[0]);
}

TEST(StoryExplore, ForksAtChoicesAndAtConditionsTheScriptDidNotSet) {
    auto j = exploreJson(fixture("explore_paths.txt"), 0);
    // Two picks times two assumed answers for the key switch give four paths. The check is fatal
    // because the rest relies on having them.
    ASSERT_EQ(j["paths"].size(), 4u) << j.dump();
    // A set, so the order in which the explorer finishes its paths does not matter.
    std::set<std::pair<std::string, std::string>> ways;
    for (const auto& path : j["paths"]) {
        EXPECT_EQ(path["end"], "ended");
        EXPECT_EQ(path["errors"], nlohmann::json::array());
        // The switch the script turned on itself is read, never assumed.
        EXPECT_EQ(path["assumptions"].size(), 1u) << path.dump();
        ways.emplace(path["choices"].dump(), path["assumptions"].dump());
    }
    EXPECT_EQ(ways, (std::set<std::pair<std::string, std::string>>{
                        {"[1]", R"({"開關［有鑰匙":true})"},
                        {"[2]", R"({"開關［有鑰匙":true})"},
                        {"[1]", R"({"開關［有鑰匙":false})"},
                        {"[2]", R"({"開關［有鑰匙":false})"},
                    }));
    // Line 7 waits on a switch the script opened; 17 and 18 are marked as unreached on purpose; the
    // block ends, the label and the last empty line count as reached.
    EXPECT_EQ(j["unreached"], nlohmann::json::array({7}));
    for (int line : {5, 8, 15, 19, 20, 21}) {
        EXPECT_NE(std::find(j["reached"].begin(), j["reached"].end(), line), j["reached"].end()) << line;
    }
}

TEST(StoryExplore, KeyChecksTakeEveryAnswer) {
    auto j = exploreJson(std::string(HM_SOURCE_ASSETS) + "/story/demo-dialogue.txt --max-frames 3000", 0);
    std::set<std::string> answers;
    // The whole list is compared, so each path must hold exactly one answer: right key, wrong key
    // or no key, with every one of them tried.
    for (const auto& path : j["paths"]) answers.insert(path["keyChecks"].dump());
    EXPECT_EQ(answers, (std::set<std::string>{R"(["right key"])", R"(["wrong key"])", R"(["no key"])"}));
    EXPECT_EQ(j["unreached"], nlohmann::json::array());
}

TEST(StoryExplore, AForkBeyondThePathBudgetIsCutAndAWaitThatNeverEndsIsStuck) {
    auto j = exploreJson(fixture("explore_loop.txt") + " --max-paths 3 --max-frames 300", 1);
    // A vector this time: the order in which the paths are reported is part of the expectation.
    std::vector<std::string> ends;
    for (const auto& path : j["paths"]) ends.push_back(path["end"]);
    // Again, again, stop (stuck on the unknown key); again-again has no paths left and is cut.
    EXPECT_EQ(ends, (std::vector<std::string>{"cut", "stuck", "stuck"})) << j.dump();
}

// What authors run before they ship a chapter: every line of every shipped script is reached by some
// path, or marked with "＃不會到達". Language files and input scripts are not story scripts.
TEST(StoryExplore, EveryShippedScriptLineIsReached) {
    int scripts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(HM_SOURCE_ASSETS) + "/story")) {
        const auto& path = entry.path();
        // Skips files that are not scripts: other extensions, anything below a lang-file folder,
        // and names ending in input.txt.
        if (path.extension() != ".txt" || path.string().find("/lang-file/") != std::string::npos ||
            path.filename().string().ends_with("input.txt")) {
            continue;
        }
        ++scripts;
        // The quotes keep a path with spaces as one argument. Status 0 is also required, so a
        // script with a cut or stuck path fails even if every line was reached.
        auto j = exploreJson("'" + path.string() + "'", 0);
        EXPECT_EQ(j["unreached"], nlohmann::json::array()) << path.filename() << " has lines no path reaches";
    }
    // A floor on the count, because a wrong folder layout or filter would otherwise leave the loop
    // empty and the test passing.
    EXPECT_GE(scripts, 7);
}

TEST(StoryLint, ReportsEachFaultOnItsLine) {
    ToolRun run = runTool("lint " + fixture("lint_faults.txt"));
    std::vector<std::pair<int, std::string>> found;
    for (const auto& line : run.lines) {
        // Each finding reads path:line: message. With the path and its colon cut off, "7: already
        // defined" remains, from which stoi takes 7 and stops at the colon.
        auto file = fixture("lint_faults.txt") + ":";
        ASSERT_TRUE(line.starts_with(file)) << line;
        std::string rest = line.substr(file.size());
        found.emplace_back(std::stoi(rest), rest.substr(rest.find(": ") + 2));
    }
    // Listed in the order the tool prints them, by rising line. Each text is only a part of the
    // message, so the wording around it may change.
    const std::pair<int, std::string> expected[] = {
        {2, "matches no command"},
        {4, "tab"},
        {5, "does not exist"},
        {7, "already defined on line 6"},
        {8, "facing pattern"},
        {9, "operation \"次方\""},
        {10, "comparison \"不等於\""},
        {13, "without a ［如果［"},
        {14, "without its ［如果結束"},
        {15, "unknown key \"跳躍按鍵\""},
        {16, "without its ［等待按鍵結束"},
        {17, "NUL byte"},
        {18, "invalid UTF-8"},  // a written U+FFFD on line 19 is text, not damage
    };
    // Fatal, since the loop below indexes both lists by the same position.
    ASSERT_EQ(found.size(), std::size(expected));
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].first, expected[i].first);
        EXPECT_NE(found[i].second.find(expected[i].second), std::string::npos) << found[i].second;
    }
}

TEST(StoryLint, ShippedStoryScriptsAreCleanAndUseOnlyCommandsTheRunnerHas) {
    std::string files;
    int scripts = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(HM_SOURCE_ASSETS) + "/story")) {
        if (entry.path().extension() != ".txt" ||
            entry.path().string().find("lang-file") != std::string::npos)
            continue;
        ++scripts;
        // Each path brings its own leading space, so the list can be put straight after "lint" and
        // all scripts are checked in one run.
        files += " " + entry.path().string();
    }
    EXPECT_GE(scripts, 3);
    ToolRun run = runTool("lint" + files);
    EXPECT_EQ(run.status, 0);
    // Every printed finding becomes a failure of its own, so the test output names each faulty
    // line and not just the exit status.
    for (const std::string& line : run.lines) ADD_FAILURE() << line;
}

TEST(StoryLint, ACommandWithoutAHandlerIsReported) {
    int unsupported = game::story::keywordIndex("［設定NPC目標［");
    game::story::LintOptions options;
    options.supported = [&](int keyword) { return keyword != unsupported; };
    auto messages = game::story::lintStory("［設定NPC目標［小灰［門口\n［開啟［門", options);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].line, 1);
    EXPECT_NE(messages[0].text.find("not supported yet"), std::string::npos);
}

}  // namespace
