// Start-up of the game executable to its first frame: the process is started with "--frames 1" and
// timed until it has exited (wall time, so loading libraries, fonts, the first scene, the GL context and
// the shut-down all count). Headless with the recording device, and drawn through an off-screen window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool runGame(std::vector<std::string> args) {
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "hm-bench-startup";
    setenv("HOLLOWMERE_DATA_DIR", data.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    args.insert(args.begin(), HM_GAME_EXE);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, HM_GAME_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startup(benchmark::State& state, std::vector<std::string> args) {
    for (auto _ : state) {
        if (!runGame(args)) {
            state.SkipWithError("the game did not run to its first frame");
            return;
        }
    }
}

void BM_StartupToFirstFrame_Headless(benchmark::State& state) {
    startup(state, {"--headless", "--frames", "1"});
}
BENCHMARK(BM_StartupToFirstFrame_Headless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_StartupToFirstFrame_Drawn(benchmark::State& state) {
    startup(state, {"--headless", "--draw", "--frames", "1"});
}
BENCHMARK(BM_StartupToFirstFrame_Drawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_Help(benchmark::State& state) {
    startup(state, {"--help"});
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
