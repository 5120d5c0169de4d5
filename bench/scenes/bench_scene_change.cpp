// Start-up of the game to its first frame, and the frames of a scene change through the transit scene
// when the target was preloaded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/middle_scene.h"
#include "game/scenes/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// The executable from launch to the end of its first frame of the start scene, headless.
void BM_StartupToFirstFrame(benchmark::State& state) {
    std::string data = "/tmp/hm-bench-startup";
    std::string command = "SDL_VIDEODRIVER=offscreen '" HM_GAME_EXE "' --headless --frames 1 --data-dir " +
                          data + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the game did not start");
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with a real GL frame drawn off screen and read back.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    std::string command = "SDL_VIDEODRIVER=offscreen '" HM_GAME_EXE
                          "' --headless --frames 1 --data-dir /tmp/hm-bench-startup --screenshot "
                          "/tmp/hm-bench-first.png > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("the game did not draw");
    }
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the gate scene to the corridor through "MiddleScene", the corridor's resources already loaded:
// the longest frame of the change. An error logged on the way (a component type the scenes name but the
// bench lacks, a missing resource) fails the benchmark: it would time a change that skips work.
void BM_TransitWithPreloadedScene(benchmark::State& state) {
    hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
    hm::log::setConsoleLevel(hm::log::Level::Error);
    std::string firstError;
    int sink = hm::log::addSink([&](hm::log::Level level, std::string_view text) {
        if (level == hm::log::Level::Error && firstError.empty()) firstError = text;
    });
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hm::World world;
        auto& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
        world.addSystem<hm::anim::AnimationSystem>();
        world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback).setCapture(false);
        hm::render::installNull(world);
        scenes.loadBuildList();
        // A visit first leaves the corridor's pictures and sounds loaded, as a preload does.
        scenes.load("prologue-corridor");
        world.tick();
        scenes.load("prologue-gate");
        world.tick();
        state.ResumeTiming();
        game::MiddleScene::LoadNewScene("prologue-corridor");
        double worst = 0;
        auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (game::scene::Name() != "prologue-corridor" && Clock::now() < giveUp) {
            auto start = Clock::now();
            world.tick();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (game::scene::Name() != "prologue-corridor") state.SkipWithError("the corridor never came");
        longest = std::max(longest, worst);
        state.PauseTiming();
        for (int i = 0; i < 3; ++i) world.tick();
        state.ResumeTiming();
    }
    hm::log::removeSink(sink);
    if (!firstError.empty()) state.SkipWithError(("error during the change: " + firstError).c_str());
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_TransitWithPreloadedScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
