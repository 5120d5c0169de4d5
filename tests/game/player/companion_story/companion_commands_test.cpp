// The dog's and the other characters' story commands through `story run --scene` on the real story
// scene of the nurses' station and on a level without them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

struct StoryRun {
    int status = -1;
    std::vector<Json> lines;
    const Json* object(const std::string& name) const {
        for (const Json& j : lines)
            if (j["kind"] == "object" && j["name"] == name) return &j;
        return nullptr;
    }
    int logFrame(const std::string& text) const {
        for (const Json& j : lines)
            if (j["kind"] == "log" && j["text"] == text) return j["frame"].get<int>();
        return -1;
    }
    int logFrameEnding(const std::string& tail) const {
        for (const Json& j : lines)
            if (j["kind"] == "log" && j["text"].get<std::string>().ends_with(tail))
                return j["frame"].get<int>();
        return -1;
    }
    int talkFrame(const std::string& text) const {
        for (const Json& j : lines)
            if (j["kind"] == "talk" && j["text"] == text) return j["frame"].get<int>();
        return -1;
    }
    std::vector<int> errorLines() const {
        std::vector<int> out;
        for (const Json& j : lines)
            if (j["kind"] == "error") out.push_back(j["line"].get<int>());
        return out;
    }
};

StoryRun story(const std::string& script, const std::string& scene, const std::string& watch) {
    std::string command = std::string(STORY_TOOL) + " run " + script + " --scene " + scene + " --story-log " +
                          watch + " 2>/dev/null";
    StoryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    // The platform log may share the output; the tool's own lines are JSON objects.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) run.lines.push_back(Json::parse(line));
    return run;
}

const std::string kAssets = HM_SOURCE_ASSETS;
const std::string kFixtures = std::string(HM_FIXTURES) + "/companions/";

TEST(CompanionStory, TheMeetingWalksZhouHengInAndSendsTheDogUnderTheCounter) {
    StoryRun run =
        story(kAssets + "/story/ch2-meeting.txt", "nurses-station-meeting", "--watch 小灰 --watch 周衡");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.errorLines().empty());
    // 周衡 walks 4.6 units at 1.4 a second to a mark drawn in front of the counter (z 1): he arrives all
    // the same, about 197 frames after he is sent, and the talk opens then.
    int walked = run.logFrameEnding("［設定NPC目標［周衡［櫃台前");
    int spoke = run.talkFrame("周衡：這裡早就沒人了。你是誰？");
    ASSERT_GE(walked, 0);
    EXPECT_NEAR(spoke - walked, 197, 3);
    const Json& zhou = *run.object("周衡");
    EXPECT_EQ(zhou["position"][0], 1.6);
    EXPECT_EQ(zhou["scale"][0], -1) << "he walked left, so he faces left";
    // The dog walks from her place by 林安 (-4.9) to the mark (2.9) at 林安's speed, 1.6 a second.
    int sent = run.logFrame("等待狗狗開始到:櫃台下");
    int there = run.logFrame("狗到了");
    ASSERT_GT(sent, spoke);
    EXPECT_NEAR(there - sent, 292, 3);
    EXPECT_EQ(run.logFrame("設定狗狗面向左") >= there, true);
    EXPECT_GE(run.logFrame("狗狗跟隨玩家"), there);
    // She follows 林安 again: on her way back when the script ends.
    const Json& dog = *run.object("小灰");
    EXPECT_LT(dog["position"][0].get<float>(), 2.9f);
    EXPECT_EQ(dog["scale"][0], -1);
}

TEST(CompanionStory, MissingCharactersTargetsAndDogAreReportedAndTheScriptGoesOn) {
    StoryRun level = story(kFixtures + "no-such-characters.txt", "boiler-room-two", "");
    ASSERT_EQ(level.status, 0);
    // A missing character, a character without NPCBasic (three times); the dog's lines say there is none.
    EXPECT_EQ(level.errorLines(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_GE(level.logFrame("<color=red>沒狗</color>"), 0);
    EXPECT_GE(level.talkFrame("還在。"), 0);

    StoryRun meeting =
        story(kFixtures + "meeting-errors.txt", "nurses-station-meeting", "--watch 周衡 --watch 小灰");
    ASSERT_EQ(meeting.status, 0);
    EXPECT_EQ(meeting.errorLines(), (std::vector<int>{2, 7}));
    // 6.2 - 2.9 = 3.3 units at 3 a second.
    EXPECT_NEAR(meeting.talkFrame("到了。"), 66, 3);
    EXPECT_EQ((*meeting.object("周衡"))["position"][0], 2.9);
    // With no place to go the dog stays by 林安, turned right.
    EXPECT_EQ((*meeting.object("小灰"))["position"][0], -4.9);
    EXPECT_EQ((*meeting.object("小灰"))["scale"][0], 1);
    EXPECT_GE(meeting.talkFrame("停著。"), 0);
}

}  // namespace
