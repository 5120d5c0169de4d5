#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int run(const std::string& arguments, const fs::path& out) {
    // The leak check's stop-the-world can fail on a machine this busy; the demo's leaks are checked by
    // game_plays_its_demo_with_no_arguments.
    std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" HM_GAME_EXE "' " + arguments +
                          " > '" + out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Processes that keep every core busy while they live: worker threads (scene loads, screenshot files,
// the software GL driver) then finish late and in a different order.
class BusyMachine {
public:
    explicit BusyMachine(unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spins = 0;
                for (;;) spins = spins + 1;
            }
            if (pid > 0) burners_.push_back(pid);
        }
    }
    ~BusyMachine() {
        for (pid_t pid : burners_) kill(pid, SIGKILL);
        for (pid_t pid : burners_) waitpid(pid, nullptr, 0);
    }
    size_t size() const { return burners_.size(); }

private:
    std::vector<pid_t> burners_;
};

struct DemoRun {
    nlohmann::json report;
    nlohmann::json slot;
};

DemoRun playDemo(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string data = (folder / "data").string();
    DemoRun result;
    // The start of the demo: its bots from the logo through the menus and the whole prologue.
    std::string bot = (folder / "bot.txt").string();
    std::ofstream(bot) << "include bots/start-one-player.txt\ninclude bots/prologue.txt\nexit 0\n";
    EXPECT_EQ(run("--headless --frames 20000 --input '" + bot + "' --data-dir '" + data + "' --report '" +
                      (folder / "report.json").string() + "'",
                  folder / "play.txt"),
              0)
        << readFile(folder / "play.txt");
    // Error lines that name the run's own folder (an undrawn slot picture) are compared without it.
    std::string report = readFile(folder / "report.json");
    for (size_t at; (at = report.find(folder.string())) != std::string::npos;) report.replace(at, folder.string().size(), "RUN");
    result.report = nlohmann::json::parse(report, nullptr, false);
    EXPECT_EQ(run("saves show 0 --data-dir '" + data + "'", folder / "slot.json"), 0);
    result.slot = nlohmann::json::parse(readFile(folder / "slot.json"), nullptr, false);
    if (result.slot.is_object()) result.slot.erase("screenshot");  // the path names the folder
    return result;
}

TEST(DeterministicDemo, ABusyMachinePlaysTheSameFramesScenesAndTables) {
    fs::path root = fs::temp_directory_path() / ("hm-determinism-" + std::to_string(::getpid()));
    DemoRun quiet = playDemo(root / "quiet");
    DemoRun busy;
    {
        BusyMachine machine(std::max(2u, std::thread::hardware_concurrency()));
        ASSERT_GT(machine.size(), 0u);
        busy = playDemo(root / "busy");
    }
    ASSERT_TRUE(quiet.report.is_object());
    ASSERT_TRUE(busy.report.is_object());

    // The bots go from the logo through the menus and the whole prologue and end the run by their exit.
    EXPECT_EQ(quiet.report["exit"], 0);
    EXPECT_GT(quiet.report["frames"].get<int>(), 600);
    std::vector<std::string> order;
    for (const auto& scene : quiet.report["scenes"]) order.push_back(scene["name"]);
    order.resize(std::min<size_t>(order.size(), 7));
    EXPECT_EQ(order, (std::vector<std::string>{"logo", "menu", "MainMenu", "prologue-gate", "MiddleScene", "loading",
                                               "prologue-corridor"}));

    for (const char* field : {"frames", "exit", "scenes", "errors"}) {
        EXPECT_EQ(quiet.report[field], busy.report[field]) << field;
    }
    EXPECT_EQ(quiet.slot, busy.slot);
    EXPECT_EQ(quiet.slot["chapter"], 2);
    fs::remove_all(root);
}

}  // namespace
