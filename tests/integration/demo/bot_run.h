#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace demo_test {

// A scratch data folder for one test, removed at the end.
struct Home {
    explicit Home(const std::string& name);
    ~Home();
    std::filesystem::path dir;
};

struct GameRun {
    int status = -1;
    std::string log;
};

// Runs the game headless with `arguments` in the data folder of `home`, with `environment` (e.g.
// "LANG=zh_TW.UTF-8") added to its environment; the exit status and what it printed.
GameRun play(const Home& home, const std::string& arguments, const std::string& environment = "");
// A bot written into the home folder; its path.
std::string writeBot(const Home& home, const std::string& name, const std::string& text);

// Empty when each fragment appears in `log` in this order; else the first one missing.
std::string missingInOrder(const std::string& log, const std::vector<std::string>& fragments);

// How many frames the run played, from its last line.
long framesPlayed(const std::string& log);

}  // namespace demo_test
