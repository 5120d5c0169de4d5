// The world commands through `story run --scene` on a small room: placing, facing, switching objects
// on and off, and the animation commands with the waits that end on the animator.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "story_test_support.h"

namespace {

using game::test::runTool;
using Json = nlohmann::json;

const std::string kWorld = std::string(HM_FIXTURES) + "/story/world";

struct SceneRun {
    int status = -1;
    std::vector<Json> lines;
    const Json* object(const std::string& name) const {
        for (const Json& j : lines) {
            if (j["kind"] == "object" && j["name"] == name) return &j;
        }
        return nullptr;
    }
    std::vector<std::string> kind(const std::string& kind, const char* field = "text") const {
        std::vector<std::string> out;
        for (const Json& j : lines) {
            if (j["kind"] == kind) out.push_back(j[field].get<std::string>());
        }
        return out;
    }
    std::vector<int> errorLines() const {
        std::vector<int> out;
        for (const Json& j : lines) {
            if (j["kind"] == "error") out.push_back(j["line"].get<int>());
        }
        return out;
    }
    int talkFrame(const std::string& text) const {
        for (const Json& j : lines) {
            if (j["kind"] == "talk" && j["text"] == text) return j["frame"].get<int>();
        }
        return -1;
    }
};

SceneRun runInRoom(const std::string& script, const std::string& extra) {
    auto run = runTool("run " + kWorld + "/" + script + " --scene " + kWorld + "/room.json --assets " +
                       kWorld + " --story-log " + extra);
    SceneRun out{run.status, {}};
    for (const std::string& line : run.lines) out.lines.push_back(Json::parse(line));
    return out;
}

TEST(StoryWorld, PlacingFacingAndSwitchingObjects) {
    SceneRun run =
        runInRoom("placing.txt", "--watch 林安 --watch 小灰 --watch 櫃子 --watch 燈 --watch 門 --watch 無");
    ASSERT_EQ(run.status, 0);
    struct Expect {
        const char* name;
        bool active;
        Json position, scale;
    };
    const Expect expected[] = {
        {"林安", true, {5, 2, 0}, {-1, 1, 1}},   // placed at 窗邊; turned left twice stays left
        {"小灰", true, {-1, 4, 0}, {-1, 1, 1}},  // only y from 床邊; turned right, then flipped back
        {"櫃子", false, {-3, 1, 0}, {1, 1, 1}},  // only x, and an inactive object is found
        {"燈", true, {0, 0, 0}, {1, 1, 1}},     {"門", true, {2, 0, 0}, {-1, 1, 1}},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        const Json* object = run.object(e.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ((*object)["active"], e.active);
        EXPECT_EQ((*object)["position"], e.position);
        EXPECT_EQ((*object)["scale"], e.scale);
    }
    EXPECT_EQ((*run.object("門"))["state"], "closed");
    EXPECT_EQ((*run.object("林安"))["state"], nullptr);
    EXPECT_EQ((*run.object("無"))["missing"], true);
    auto logs = run.kind("log");
    for (const char* line :
         {"[燈]開啟了2個", "[沒有這種東西]關閉了0個", "<color=red>找不到物件:不存在的人</color>"}) {
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
    }
    // A placing line with a missing object names it, and the script goes on.
    EXPECT_EQ(run.errorLines(), (std::vector<int>{12, 12}));
    EXPECT_EQ(run.kind("talk"), (std::vector<std::string>{"到位了。"}));
}

TEST(StoryWorld, AnimationCommandsAndTheirWaits) {
    SceneRun run = runInRoom("animation.txt", "--watch 門 --watch 鐘");
    ASSERT_EQ(run.status, 0);
    // "完成" waits the 0.5 s state: 30 frames of game time at 1/60 s.
    EXPECT_EQ(run.talkFrame("門開了。"), 30);
    // The knock plays "rattle" at once; the wait to its end takes one pass of 1 s at speed 2.
    int knocked = run.talkFrame("敲完了。");
    int confirmed = -1;
    for (const Json& j : run.lines) {
        if (j["kind"] == "log" && j["text"].get<std::string>().find("第3行") != std::string::npos) {
            confirmed = j["frame"].get<int>();
        }
    }
    ASSERT_GT(confirmed, 30);
    EXPECT_NEAR(knocked - confirmed, 30, 1);
    auto logs = run.kind("log");
    for (const char* line :
         {"門:open", "<color=red>在[門]的Animator裡面不存在狀態[沒有這個狀態]</color>,該播放跳過",
          "Animator沒有打開，沒有執行撥放"}) {
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
    }
    EXPECT_EQ(run.errorLines(), (std::vector<int>{16}));  // an unknown play mode
    // "open" was recorded, "closed" played over it, and the restore played "open" again.
    EXPECT_EQ((*run.object("門"))["state"], "open");
    EXPECT_EQ((*run.object("鐘"))["state"], "closed");  // a disabled animator is not played
}

TEST(StoryWorld, AGameSceneFromTheBuildListPlaysTheScriptOnItsOwnRunner) {
    // The gate's own opening story starts on its first frame, after this script has ended: the run
    // reports this script only.
    auto run = runTool("run " + kWorld + "/switch-background.txt --scene prologue-gate --watch Background");
    ASSERT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 4u);
    EXPECT_EQ(Json::parse(run.lines[run.lines.size() - 3])["kind"], "end");
    Json background = Json::parse(run.lines[run.lines.size() - 2]);
    EXPECT_EQ(background["name"], "Background");
    EXPECT_EQ(background["active"], false);
}

TEST(StoryWorld, TheSimplePlayerWalksToAPointAndTheWaitEndsOnArrival) {
    auto run = runTool("run " + kWorld + "/hall-walk.txt --scene " + kWorld + "/hall.json --assets " +
                       kWorld + " --watch 玩家 --story-log");
    ASSERT_EQ(run.status, 0);
    SceneRun out{run.status, {}};
    for (const std::string& line : run.lines) out.lines.push_back(Json::parse(line));
    // 4.5 m at 3 m/s: 90 frames; the first wait, with no walk asked for, went on at once.
    EXPECT_EQ(out.talkFrame("到了窗邊。"), 90);
    auto logs = out.kind("log");
    for (const char* line : {"前往:窗邊", "倒退走", "向前走"}) {
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
    }
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.starts_with("玩家已達到目的地:(4.5") || l.starts_with("玩家已達到目的地:(4.4999");
    }));
    const Json* player = out.object("玩家");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR((*player)["position"][0].get<double>(), 4.5, 1e-4);
    EXPECT_EQ((*player)["scale"][0], -1) << "walking backwards faces away from the walk";
}

TEST(StoryWorld, LintKnowsEachKeywordsArgumentsAndTheSceneObjects) {
    auto run =
        runTool("lint " + kWorld + "/lint_world.txt --scene " + kWorld + "/room.json --assets " + kWorld);
    EXPECT_EQ(run.status, 1);
    const std::pair<int, std::string> expected[] = {
        {1, "needs 2 arguments"},
        {2, "no object named \"沒有的地方\""},
        {3, "unknown word \"慢慢\""},
        {4, "can only be 不歸零"},
        {5, "浮點數 needs a value"},
        {6, "布林 value is 打開 or 關閉"},
        {7, "unknown player state \"跑步\""},
        {8, "unknown camera mode \"左邊\""},
        {9, "takes no argument: \"一下\""},
        {11, "neither a command nor a markup word"},
        {12, "unknown word \"也許\""},
        {13, "not a whole number"},
        {14, "unknown flow command \"jump\""},
        {15, "no object named \"不存在的人\""},
        {16, "needs ［ before its argument"},
        {18, "unknown word \"關掉\""},
        {19, "needs 2 arguments"},
    };
    ASSERT_EQ(run.lines.size(), std::size(expected)) << "line 10 opens with markup; 17 and 20 are right";
    for (size_t i = 0; i < run.lines.size(); ++i) {
        const std::string& line = run.lines[i];
        std::string prefix = kWorld + "/lint_world.txt:" + std::to_string(expected[i].first) + ": ";
        EXPECT_TRUE(line.starts_with(prefix)) << line;
        EXPECT_NE(line.find(expected[i].second), std::string::npos) << line;
    }
    // Without the scene the objects are not checked.
    auto plain = runTool("lint " + kWorld + "/lint_world.txt");
    EXPECT_EQ(plain.lines.size(), std::size(expected) - 2);
    EXPECT_EQ(runTool("lint " + kWorld + "/lint_world.txt --scene " + kWorld + "/none.json").status, 2);
}

TEST(StoryWorld, SceneArgumentsAreChecked) {
    const std::pair<std::string, int> cases[] = {
        {"run " + kWorld + "/placing.txt --scene " + kWorld + "/no-such-room.json", 2},
        {"run " + kWorld + "/placing.txt --scene no-such-scene-in-the-build-list", 2},
        {"run " + kWorld + "/placing.txt --scene", 2},
        {"run " + kWorld + "/placing.txt --watch", 2},
        {"run " + kWorld + "/placing.txt --assets /no/such/folder", 2},
    };
    for (const auto& [arguments, status] : cases) EXPECT_EQ(runTool(arguments).status, status) << arguments;
}

}  // namespace
