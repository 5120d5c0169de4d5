/*
 * Launches the game executable through the shell and checks the JSON report it leaves behind. Each
 * test hands its arguments to one helper, which returns the process's exit status next to the
 * parsed report, so the two can be checked against each other. The tests cover a start that fails,
 * a normal run and the story tool.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    nlohmann::json report;
};

// Runs the game with `arguments` and --report; the exit status and the parsed report.
GameRun runWithReport(const std::string& arguments) {
    // The process id keeps test processes that run at the same time in separate folders.
    fs::path folder = fs::temp_directory_path() / ("hm-report-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path report = folder / "report.json";
    // A leftover report must go first, or a run that writes nothing would be judged by an old one.
    fs::remove(report);
    std::string command = "SDL_VIDEODRIVER=offscreen HOLLOWMERE_DATA_DIR='" + (folder / "data").string() + "' '" HM_GAME_EXE
                          "' " + arguments + " --report '" + report.string() + "' > /dev/null 2>&1";
    GameRun run;
    int status = std::system(command.c_str());
    // std::system gives a wait status, so the exit code has to be extracted; -1 lies outside the 0
    // to 255 an exit code can take.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, missing or malformed text gives a discarded value, for which
    // is_object() is false; hence the tests assert that before indexing.
    run.report = nlohmann::json::parse(text.str(), nullptr, false);
    fs::remove_all(folder);
    return run;
}

TEST(RunReportFile, ARunThatFailsAtStartReportsItsExitAndError) {
    GameRun run = runWithReport("--headless --frames 30 --scene attic");
    EXPECT_EQ(run.status, 1);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["exit"], 1);
    EXPECT_EQ(run.report["frames"], 0);
    EXPECT_EQ(run.report["scenes"], nlohmann::json::array());
    ASSERT_EQ(run.report["errors"].size(), 1u);
    EXPECT_EQ(run.report["errors"][0]["frame"], 0);
    EXPECT_EQ(run.report["errors"][0]["text"], "Scene 'attic' is not in the build list");
}

TEST(RunReportFile, ANormalRunReportsEveryFrameAndTheScenesOnTheirFrames) {
    GameRun run = runWithReport("--headless --frames 40 --scene prologue-gate");
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["exit"], 0);
    EXPECT_EQ(run.report["frames"], 40);
    ASSERT_GE(run.report["scenes"].size(), 1u);
    // Compares the whole object, so an extra key would fail too.
    EXPECT_EQ(run.report["scenes"][0], nlohmann::json::parse(R"({"name": "prologue-gate", "frame": 0})"));
    EXPECT_EQ(run.report["errors"], nlohmann::json::array());
    int maxFrame = run.report["frame_ms"]["max_frame"];
    EXPECT_GE(maxFrame, 1);
    EXPECT_LE(maxFrame, 40);
    EXPECT_GT(run.report["peak_rss_mb"].get<double>(), 1.0);
}

TEST(RunReportFile, TheStoryToolReportsItsFramesToo) {
    GameRun run = runWithReport("story run '" HM_SOURCE_ASSETS "/story/ch0-gate.txt' --choose 2");
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.report.is_object());
    EXPECT_EQ(run.report["exit"], 0);
    EXPECT_GT(run.report["frames"].get<int>(), 10);
    EXPECT_TRUE(run.report["phases_ms"].contains("update"));
}

}  // namespace
