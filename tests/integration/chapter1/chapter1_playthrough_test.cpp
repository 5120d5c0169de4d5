// 第一章 played by the executable, headless, with its bots at the default (fast) reading speed: from the
// east wing to the stairs down, a catch by 蝕者 on the way, and the nurses' station save continued from
// the slot menu.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing log or report shows up in the
// checks that follow and not here.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The leak check's stop-the-world can fail on a loaded machine at the end of long runs; the demo's leaks
// are checked by game_plays_its_demo_with_no_arguments.
int run(const fs::path& data, const std::string& arguments, const fs::path& out) {
    // The paths are put in single quotes so that spaces survive the shell, while arguments goes in
    // as it is and callers quote their own paths. Error output is sent after normal output into
    // the same file, so the log holds both.
    std::string command = "cd '" HM_SOURCE_ASSETS "/..' && SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" HM_GAME_EXE
                          "' " + arguments + " --data-dir '" + data.string() + "' > '" + out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    // Without a normal exit of the shell the result is -1. A game ended by a signal is usually
    // reported by the shell as 128 plus the signal's number. Neither is 0, so both fail the
    // caller's check.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each search starts where the last match ended, so other text may lie between fragments, and a
// fragment listed twice must occur twice. The ASSERT leaves only this helper: the first missing
// fragment is reported and the calling test goes on.
void expectInOrder(const std::string& log, const std::vector<std::string>& fragments) {
    size_t at = 0;
    for (const std::string& fragment : fragments) {
        size_t found = log.find(fragment, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << fragment;
        at = found + fragment.size();
    }
}

// A table of the saved slot ("bool" or "float") as a map from key to value.
std::map<std::string, nlohmann::json> table(const nlohmann::json& slot, const std::string& which) {
    std::map<std::string, nlohmann::json> out;
    for (const auto& [key, value] : slot["global-data-" + which + "-table"].items()) out[key] = value;
    return out;
}

class Chapter1 : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name and the process id keep runs at the same time apart. Removing the folder
        // first clears what an earlier process with the same id may have left.
        home = fs::temp_directory_path() /
               ("hm-chapter1-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override {
        // After a failure the folder stays, with its logs, reports and slot dumps to look into.
        if (!HasFailure()) fs::remove_all(home);
    }
    fs::path bot(const std::string& name, const std::string& lines) {
        fs::path file = home / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game is started to read it.
        std::ofstream(file) << lines;
        return file;
    }
    // Plays a bot from `scene` (empty: the logo); the log, and the run's report.
    std::string play(const std::string& scene, const fs::path& input, const std::string& name) {
        const fs::path report = home / (name + "-report.json");
        const std::string from = scene.empty() ? "" : "--scene " + scene + " ";
        // All plays of one test share data(), so a second play finds the saves of the first. A
        // failed run prints the first 20,000 characters of its log.
        EXPECT_EQ(run(data(), "--headless " + from + "--frames 40000 -log --report '" + report.string() + "' --input '" +
                                  input.string() + "'",
                      home / (name + ".log")),
                  0)
            << readFile(home / (name + ".log")).substr(0, 20000);
        // With exceptions off, a missing or broken report becomes a discarded value instead of
        // ending the test here.
        reports[name] = nlohmann::json::parse(readFile(report), nullptr, false);
        return readFile(home / (name + ".log"));
    }
    // Reads the report that play() stored under the same name, so that play has to come first.
    std::vector<std::string> scenes(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& scene : reports[name]["scenes"]) out.push_back(scene["name"]);
        return out;
    }
    // The slot is read by running the executable again with its "saves show" command. run() waits
    // for the process to end, so the dump is complete when it is parsed.
    nlohmann::json slot(int index) {
        const fs::path out = home / ("slot" + std::to_string(index) + ".json");
        EXPECT_EQ(run(data(), "saves show " + std::to_string(index), out), 0) << readFile(out);
        return nlohmann::json::parse(readFile(out), nullptr, false);
    }
    fs::path data() const { return home / "data"; }

    fs::path home;
    std::map<std::string, nlohmann::json> reports;
};

// What the to-station half leaves in the station's save, whichever way the hunt went.
void expectStationSave(const nlohmann::json& saved, float catches) {
    // A dump that did not parse is not an object, so the check stops here before any field is
    // read.
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["scene"], "ch1-nurses-station");
    EXPECT_EQ(saved["chapter"], 2);
    auto bools = table(saved, "bool");
    auto floats = table(saved, "float");
    // Indexing these maps with a missing key adds a null, which equals neither true nor a number,
    // so an absent entry fails its check. Where absence is itself the expected answer, contains is
    // used.
    EXPECT_EQ(bools["第一章-出聲呼喚"], true);
    EXPECT_FALSE(bools.contains("第一章-靜靜等待"));
    EXPECT_EQ(bools["第一章-蝕者走遠了"], true);
    EXPECT_EQ(bools["第一章-讀過排班表"], true);
    EXPECT_EQ(floats["ep"], 2);
    // A hunt without a catch may leave no tally at all, so a missing key is read as 0.
    EXPECT_EQ(floats.contains("ghoul-kill") ? floats["ghoul-kill"].get<float>() : 0.0f, catches);
    EXPECT_EQ(floats["ItemSystem.carried-0"], 1);
    EXPECT_TRUE(floats.contains("ItemSystem.carried-0-0:scarf")) << saved.dump();
}

TEST_F(Chapter1, PlaysFromTheEastWingThroughTheStationSaveToTheStairsDown) {
    std::string log = play("ch1-east-wing",
                           bot("chapter.txt", "include bots/chapter-1-to-station.txt\n"
                                              "include bots/chapter-1-from-station.txt\nexit 0\n"),
                           "chapter");
    expectInOrder(log, {"開始故事::arrival", "開始故事::roster", "開始故事::ward-bed", "蝕者走遠了",
                        "開始故事::ghoul-gone", "開始故事::station", "出現選項", "設定章節2在-1",
                        "Save OK!", "開始故事::logbook", "開始故事::office-lock", "開始故事::office-note",
                        "窗外的臉", "開始故事::stairs-down", "ch2-kitchens"});
    EXPECT_EQ(log.find("處刑"), std::string::npos) << "never caught";
    std::vector<std::string> order = scenes("chapter");
    ASSERT_GE(order.size(), 3u);
    // Only the first three scenes are compared, because the bot plays on past the station.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"ch1-east-wing", "MiddleScene", "ch1-nurses-station"}));
    // Read after the play has gone on to the kitchens: slot -1 must still hold the station, not a
    // later place.
    expectStationSave(slot(-1), 0);
}

TEST_F(Chapter1, CaughtOnceTheTallyCountsAndTheHuntGoesOnUntilSheHides) {
    std::string log = play("ch1-east-wing", HM_CHAPTER1_FIXTURES "/caught-then-hidden.txt", "caught");
    // The catch is followed by ghoul-reset and then by the hunt's normal end within one run, so
    // being caught neither stops the game nor skips the rest. The station save then carries a
    // tally of 1.
    expectInOrder(log, {"開始故事::ward-bed", "處刑", "開始故事::ghoul-reset", "蝕者走遠了", "開始故事::ghoul-gone",
                        "開始故事::station", "設定章節2在-1", "Save OK!"});
    EXPECT_EQ(scenes("caught").back(), "ch1-nurses-station");
    expectStationSave(slot(-1), 1);
}

TEST_F(Chapter1, ContinuingTheStationSaveFromTheSlotMenuResumesThereAndPlaysToTheEnd) {
    // A new game on the first one-player slot through the prologue to the station's save, and quit.
    play("", HM_SOURCE_ASSETS "/bots/continue-first-run.txt", "first");
    expectStationSave(slot(0), 0);
    // The second process has only the data folder in common with the first, so all it knows of the
    // station comes from the saved slot.
    std::string log = play("", HM_CHAPTER1_FIXTURES "/continue-from-station.txt", "continue");
    std::vector<std::string> order = scenes("continue");
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"logo", "menu", "MainMenu", "ch1-nurses-station"}));
    expectInOrder(log, {"開始故事::station", "開始故事::logbook", "開始故事::office-lock", "開始故事::office-note",
                        "窗外的臉", "開始故事::stairs-down", "ch2-kitchens"});
    // The choice was made in the first run and its flag saved, so the continued run must go past
    // it without asking.
    EXPECT_EQ(log.find("出現選項"), std::string::npos) << "the station's choice is made once";
    EXPECT_EQ(log.find("開始故事::arrival"), std::string::npos);
    // Playing on to the kitchens leaves the slot at the station, with the earlier choice still
    // set.
    auto after = slot(0);
    EXPECT_EQ(after["scene"], "ch1-nurses-station");
    EXPECT_EQ(table(after, "bool")["第一章-出聲呼喚"], true);
}

}  // namespace
