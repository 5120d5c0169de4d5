#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_EQ(run("--headless --data-dir '" + data + "' --report '" + (folder / "report.json").string() + "'",
                  folder / "play.txt"),
              0)
        << readFile(folder / "play.txt");
    result.report = nlohmann::json::parse(readFile(folder / "report.json"), nullptr, false);
    EXPECT_EQ(run("saves show -1 --data-dir '" + data + "'", folder / "slot.json"), 0);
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

    // The demo goes from the logo through the menus, the whole prologue and the first level back to the
    // title, and quits from there by itself, well inside its frame limit.
    EXPECT_EQ(quiet.report["exit"], 0);
    EXPECT_GT(quiet.report["frames"].get<int>(), 600);
    EXPECT_LT(quiet.report["frames"].get<int>(), 6000);
    std::vector<std::string> order;
    for (const auto& scene : quiet.report["scenes"]) order.push_back(scene["name"]);
    EXPECT_EQ(order, (std::vector<std::string>{"logo", "menu", "MainMenu", "prologue-gate", "MiddleScene", "loading",
                                               "prologue-corridor", "player-level", "MiddleScene", "MainMenu"}));

    for (const char* field : {"frames", "exit", "scenes", "errors"}) {
        EXPECT_EQ(quiet.report[field], busy.report[field]) << field;
    }
    EXPECT_EQ(quiet.slot, busy.slot);
    EXPECT_EQ(quiet.slot["scene"], "player-level");
    fs::remove_all(root);
}

}  // namespace
