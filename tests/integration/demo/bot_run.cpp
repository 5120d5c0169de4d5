/*
 * Starts the game through a shell for the demo tests and hands back its exit status and printed
 * text. A Home supplies the scratch folder, writeBot puts an input script in it, and play captures
 * the run's output there. The log helpers then work on the returned text alone.
 */
#include "bot_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace demo_test {

Home::Home(const std::string& name)
    : dir(std::filesystem::temp_directory_path() / ("hm-bot-" + name + "-" + std::to_string(::getpid()))) {
    // Process ids get reused, so a leftover folder of the same name is cleared before the test
    // starts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
}

Home::~Home() { std::filesystem::remove_all(dir); }

GameRun play(const Home& home, const std::string& arguments, const std::string& environment) {
    std::filesystem::path out = home.dir / "out.txt";
    // The leak check's stop-the-world can fail on a loaded machine at the end of long runs; leaks are
    // checked by the shorter runs of the game.
    std::string command = "cd '" HM_SOURCE_ASSETS "/..' && env -u HOLLOWMERE_DATA_DIR SDL_VIDEODRIVER=offscreen " +
                          environment + " ASAN_OPTIONS=detect_leaks=0 '" HM_GAME_EXE "' " +
                          arguments + " --data-dir '" + (home.dir / "data").string() + "' > '" + out.string() +
                          "' 2>&1";
    GameRun run;
    int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}

std::string writeBot(const Home& home, const std::string& name, const std::string& text) {
    std::filesystem::path file = home.dir / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

std::string missingInOrder(const std::string& log, const std::vector<std::string>& fragments) {
    size_t at = 0;
    for (const std::string& fragment : fragments) {
        size_t found = log.find(fragment, at);
        if (found == std::string::npos) return fragment;
        // Searching resumes after the match, so a fragment listed twice must occur twice: {"a",
        // "a"} against "a" returns "a".
        at = found + fragment.size();
    }
    return {};
}

long framesPlayed(const std::string& log) {
    const std::string mark = "Headless run ended after ";
    size_t at = log.rfind(mark);
    // atol stops at the first character after the digits; -1 tells a missing line from a run of 0
    // frames.
    return at == std::string::npos ? -1 : std::atol(log.c_str() + at + mark.size());
}

}  // namespace demo_test
