// The ghoul's hunt headless: a level of twenty rooms with thirty lights (tools/levels/
// make_ghoul_bench_rooms.py) played frame by frame while the ghoul walks it towards the player, and the
// room path search on the rooms level's own graph, from the boiler room to the linen store.
#include <benchmark/benchmark.h>

#include <climits>
#include <stdexcept>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/util/path_finding.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/ghoul/ghoul.h"
#include "game/player/simple_player.h"

namespace {

struct Level {
    hm::ManualClock clock;
    hm::World world{&clock};
    explicit Level(const char* root, const char* scene) {
        hm::Assets::setMainRoot(root);
        world.addSystem<hm::input::Input>();
        auto& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
        world.addSystem<hm::PhysicsWorld>();
        world.addSystem<hm::anim::AnimationSystem>();
        if (!scenes.loadFile(scene)) throw std::runtime_error(std::string("no scene ") + scene);
        frame();
    }
    ~Level() { game::PlayerLists::clearPlayers(); }
    void frame() {
        clock.advance(1.0 / 60.0);
        world.tick();
    }
    game::SmallScene* room(const std::string& name) {
        for (const auto& r : game::SmallScene::all()) {
            if (r->gameObject().name() == name) return r.get();
        }
        throw std::runtime_error("no room " + name);
    }
};

// A frame of the twenty-room level with the ghoul on the move; the number of the room it reached is reported.
void BM_GhoulLevelFrame(benchmark::State& state) {
    hm::log::setEnabled(false);
    Level level(HM_FIXTURES, "monsters/ghoul-twenty-rooms.json");
    game::Ghoul* ghoul = level.world.find("ghoul")->getComponent<game::Ghoul>();
    int frames = 0;
    for (auto _ : state) {
        level.frame();
        ++frames;
    }
    const std::string reached = ghoul->inSmallScene ? ghoul->inSmallScene->gameObject().name() : "none";
    state.counters["frames"] = frames;
    state.counters["room_reached"] = std::stoi(reached.substr(5));
}
BENCHMARK(BM_GhoulLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

void BM_DemoGraphPathSearch(benchmark::State& state) {
    hm::log::setEnabled(false);
    Level level(HM_SOURCE_ASSETS, "scenes/rooms-level-hunt.json");
    auto& from = level.room("boiler-room")->mapNode;
    auto& to = level.room("linen-store")->mapNode;
    game::mapNodePathFinding<hm::Handle<game::SmallScene>> finder;
    size_t length = 0;
    for (auto _ : state) {
        auto path = finder.getPathByDeepFirst(&from, &to, INT32_MAX);
        length = path ? path->size() : 0;
        benchmark::DoNotOptimize(path);
    }
    state.counters["path_rooms"] = double(length);
}
BENCHMARK(BM_DemoGraphPathSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
