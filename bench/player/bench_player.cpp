// Two characters playing the boiler-room level headless for 10,000 frames: the CPU time of the frames,
// the ray and line casts each character makes a frame, and the heap allocations a frame makes. The
// second form leaves out drawing (the null device's draw lists), so that its allocations are those of
// input, physics, the characters' control and the level's frame step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench/support/allocation_counter.h"
#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/level/game_manager.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/player/player_control.h"

namespace {

constexpr int kFrames = 10000;
// The first two seconds of play hold the entry's autosave and the first plays of each sound effect;
// the allocation figures count the frames after them.
constexpr int kWarmUpFrames = 120;

// The headless game's systems over the shipped content, with a preference store of its own.
struct Level {
    std::filesystem::path folder;
    std::unique_ptr<hm::platform::PrefStore> store;
    hm::ManualClock clock;
    hm::World world{&clock};
    hm::input::Input* input = nullptr;
    game::PlayerControl* first = nullptr;
    game::PlayerControl* second = nullptr;

    explicit Level(bool drawing) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-bench-player-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        hm::platform::setDataFolderOverride(folder);
        store = std::make_unique<hm::platform::PrefStore>(folder / "preferences.sqlite");
        game::f::useStore(store.get());
        game::PlayerLists::clearPlayers();
        game::DataCenter::GlobalDataFloatTable.set("GameManager.mode", 1);  // two players
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
        input = &world.addSystem<hm::input::Input>();
        auto& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
        world.addSystem<hm::PhysicsWorld>();
        world.addSystem<hm::anim::AnimationSystem>();
        world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback).setCapture(false);
        if (drawing) hm::render::installNull(world);
        hm::ui::install(world);
        scenes.loadBuildList();
        scenes.load("player-level");
        // The second character: a copy of the first on the second player's keys.
        hm::GameObject* original = world.find("Player");
        {
            hm::World::Construction construction(world);
            hm::GameObject* copy = world.instantiate(*original);
            second = copy->getComponent<game::PlayerControl>();
            second->PlayerIndex = 1;
            second->UI.reset();
            copy->transform().setPosition(original->transform().position() + glm::vec3(3, 0, 0));
        }
        first = original->getComponent<game::PlayerControl>();
        for (int i = 0; i < 400 && !first->Controllable; ++i) frame();
    }
    ~Level() {
        game::f::useStore(nullptr);
        store.reset();
        game::PlayerLists::clearPlayers();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        world.tick();
    }
    void set(const char* key, bool down) {
        int button = *hm::input::buttonIndex(key);
        if (down) {
            input->press(button);
        } else {
            input->release(button);
        }
    }
    // Both run to and fro across the corridor and jump now and then; each keeps to its own keys.
    void play(int n) {
        bool right = ((n / 90) % 2) == 0;
        set("d", right);
        set("a", !right);
        set("right", !right);
        set("left", right);
        set("space", n % 45 == 0);
        set("[0]", n % 60 == 30);
    }
};

void BM_TwoCharactersInTheLevel(benchmark::State& state) {
    hm::log::setEnabled(false);
    long allocations = 0, framesAllocating = 0;
    uint64_t rays = 0, mostRays = 0;
    double moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>(state.range(0) == 1);
        uint64_t castsBefore[2] = {level->first->rayCasts, level->second->rayCasts};
        state.ResumeTiming();
        for (int n = 0; n < kFrames; ++n) {
            level->play(n);
            long before = hm::bench::allocationCount();
            level->frame();
            long made = hm::bench::allocationCount() - before;
            if (n >= kWarmUpFrames) {
                allocations += made;
                framesAllocating += made > 0;
            }
            uint64_t now[2] = {level->first->rayCasts, level->second->rayCasts};
            for (int c = 0; c < 2; ++c) {
                mostRays = std::max(mostRays, now[c] - castsBefore[c]);
                rays += now[c] - castsBefore[c];
                castsBefore[c] = now[c];
            }
        }
        state.PauseTiming();
        // Both must have played: a figure of characters standing still would flatter.
        moved = level->first->MoveDirection != 0 || level->second->MoveDirection != 0 ? 1 : 0;
        level.reset();
        state.ResumeTiming();
    }
    double frames = double(state.iterations()) * kFrames;
    state.counters["rays_per_character_frame"] = double(rays) / (2 * frames);
    state.counters["most_rays_per_character_frame"] = double(mostRays);
    state.counters["allocs_per_frame"] =
        double(allocations) / (double(state.iterations()) * (kFrames - kWarmUpFrames));
    state.counters["frames_allocating"] = double(framesAllocating) / double(state.iterations());
    state.counters["moved"] = moved;
    hm::log::setEnabled(true);
}
BENCHMARK(BM_TwoCharactersInTheLevel)
    ->ArgName("drawing")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
