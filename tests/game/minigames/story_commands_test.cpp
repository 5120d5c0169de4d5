// The mini-games through `story run`, as an author runs a script in the real scenes: the lock awaited
// with the solver's keys, the fight with its prompts pressed in time, the circuit's command for the
// starting player, the valve's timing bar.
#include <nlohmann/json.hpp>

#include "game/minigames/lock_game/lock_game.h"
#include "tests/game/minigames/minigame_world.h"
#include "tests/game/story/story_test_support.h"

namespace game::test {
namespace {

// What one run of the tool left behind. Status is 0 when the story ended, 1 when it still waited
// at the frame limit and 2 when the scene lacks the named player. The lists keep the order of the
// output; tables holds the last such line, or null if none came.
struct StoryRun {
    int status;
    std::vector<std::string> talks;
    std::vector<std::string> errors;
    nlohmann::json tables;
    std::vector<nlohmann::json> objects;
};

StoryRun storyRun(const std::string& arguments) {
    ToolRun tool = runTool("run " + arguments);
    StoryRun run{tool.status, {}, {}, {}, {}};
    for (const std::string& line : tool.lines) {
        // With exceptions turned off, a line that is not JSON parses to a discarded value, so the
        // tool's other output is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j["kind"] == "talk") run.talks.push_back(j["text"]);
        if (j["kind"] == "error") run.errors.push_back(j["text"]);
        if (j["kind"] == "tables") run.tables = j;
        if (j["kind"] == "object") run.objects.push_back(j);
    }
    return run;
}

std::string fixture(const std::string& name) {
    return std::string(HM_FIXTURES) + "/minigames/" + name;
}

std::string asset(const std::string& name) {
    return std::string(HM_SOURCE_ASSETS) + "/" + name;
}

class StoryCommandsTest : public MiniGameWorld {};

TEST_F(StoryCommandsTest, TheDoorStoryWaitsForTheLockAndGoesOnOnceItIsPicked) {
    // The keys, from the solver on the shipped lock; spaced as a player gives them: pushes close
    // together, a wait for the rest time and the sink, a step for the sink.
    loadLevel("boiler-works");
    // This lock is only asked for its solution; the runs below load the scene themselves through
    // --scene.
    LockGame* lock = on<LockGame>("鍋爐房門鎖");
    lock->startFor(0, nullptr);
    auto keys = lock->solution();
    ASSERT_TRUE(keys);
    std::string presses;
    // The frame of the next press. Push, Push, Left, Wait, Right would give e@200, e@204, a@208
    // and d@348: 40 frames after the step and 100 for the wait, which presses nothing.
    int frame = 200;
    for (lock::LockKey key : *keys) {
        switch (key) {
            case lock::LockKey::Push:
                presses += " --press e@" + std::to_string(frame), frame += 4;
                break;
            case lock::LockKey::Left:
                presses += " --press a@" + std::to_string(frame), frame += 40;
                break;
            case lock::LockKey::Right:
                presses += " --press d@" + std::to_string(frame), frame += 40;
                break;
            case lock::LockKey::Wait:
                frame += 100;
                break;
        }
    }
    // Without 走廊-有電 the story says its two lines and ends without waiting for the lock, so it
    // needs no keys.
    StoryRun dark = storyRun(asset("story/minigames/boiler-door.txt") + " --scene boiler-works");
    EXPECT_EQ(dark.status, 0);
    EXPECT_EQ(dark.talks,
              (std::vector<std::string>{"太暗了，看不清門上的鎖。", "走廊那頭的牆上，好像有個配電箱。"}));

    StoryRun lit =
        storyRun(asset("story/minigames/boiler-door.txt") + " --scene boiler-works --bool 走廊-有電=true" +
                 presses + " --watch 鍋爐房門-開 --watch 鍋爐房門鎖");
    ASSERT_EQ(lit.status, 0) << "the wait ended";
    EXPECT_TRUE(lit.errors.empty());
    EXPECT_EQ(lit.talks.back(), "鎖舌退了回去。門後是往下的梯子，熱氣一陣一陣往上湧。");
    EXPECT_EQ(lit.tables["bool"]["鍋爐房-門開了"], true);
    // One object for each --watch, in the order given: first 鍋爐房門-開, now active, then the lock,
    // now inactive.
    ASSERT_EQ(lit.objects.size(), 2u);
    EXPECT_EQ(lit.objects[0]["active"], true);
    EXPECT_EQ(lit.objects[1]["active"], false);

    StoryRun unpicked = storyRun(asset("story/minigames/boiler-door.txt") +
                                 " --scene boiler-works --bool 走廊-有電=true --max-frames 600");
    EXPECT_EQ(unpicked.status, 1) << "without the keys the story still waits";
}

TEST_F(StoryCommandsTest, TheFightRunsFromAStoryAndItsResultBranchesIt) {
    // The alarm takes 40 frames, every answered prompt 15 more for its "ok"; each press lands well
    // inside its prompt's time.
    const char* keys[] = {"e", "a", "d", "e", "a", "d", "e"};
    std::string presses;
    // The presses fall at 52, 80, 108 and so on to 220. The first comes 12 frames after the alarm;
    // of the 28 between two presses the "ok" takes 15, which leaves about 13 for the next prompt
    // to be up.
    for (int k = 0; k < 7; ++k)
        presses += std::string(" --press ") + keys[k] + "@" + std::to_string(52 + 28 * k);
    StoryRun won = storyRun(fixture("fight.txt") + " --scene ghoul-grab" + presses);
    ASSERT_EQ(won.status, 0);
    EXPECT_EQ(won.talks, std::vector<std::string>{"逃掉了。"});
    EXPECT_EQ(won.tables["bool"]["MistCityQTEResult"], true);

    // The first prompt wants e, so a is the wrong button. A lost fight still ends the story with
    // status 0; the result flag tells it from a won one.
    StoryRun lost = storyRun(fixture("fight.txt") + " --scene ghoul-grab --press a@52");
    ASSERT_EQ(lost.status, 0);
    EXPECT_EQ(lost.talks, std::vector<std::string>{"被抓住了。"});
    EXPECT_EQ(lost.tables["bool"]["MistCityQTEResult"], false);
}

TEST_F(StoryCommandsTest, TheCircuitCommandNeedsAStartingPlayer) {
    StoryRun played = storyRun(fixture("circuit.txt") + " --scene boiler-works --player 0 --press e@30");
    ASSERT_EQ(played.status, 0);
    EXPECT_TRUE(played.errors.empty());
    EXPECT_EQ(played.tables["float"]["SmallGame1_ConnectedCircuit.result"], 4.0);

    // Without --player the command reports an error. The status is not checked here, and the frame
    // limit bounds the run.
    StoryRun nobody = storyRun(fixture("circuit.txt") + " --scene boiler-works --max-frames 60");
    ASSERT_FALSE(nobody.errors.empty());
    EXPECT_NE(nobody.errors.front().find("此腳本不是由玩家觸發"), std::string::npos);
    EXPECT_EQ(storyRun(fixture("circuit.txt") + " --scene ghoul-grab --player 0").status, 2)
        << "no such player";
}

TEST_F(StoryCommandsTest, TheValvesBarRunsFromAStoryAndLosesByTime) {
    // No key is pressed and no frame limit is given, so the bar's own time has to end the wait.
    // Losing is a normal end with status 0.
    StoryRun run = storyRun(fixture("valve.txt") + " --scene boiler-works");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.talks, std::vector<std::string>{"閥門滑開了。"});
    EXPECT_EQ(run.tables["bool"]["壓力閥-轉緊了"], false);
}

}  // namespace
}  // namespace game::test
