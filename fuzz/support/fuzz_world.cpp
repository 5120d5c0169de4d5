#include "fuzz/support/fuzz_world.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/engine_setup.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_manager.h"

namespace hm::fuzz {
namespace {

constexpr int kInputsPerWorld = 256;

struct Played {
    ManualClock clock;
    std::unique_ptr<World> world;
    int inputs = 0;
};

// Never destroyed: at exit the engine's own tables may already be gone.
Played& played() {
    static Played* p = new Played;
    return *p;
}

}  // namespace

World& worldForNextInput() {
    Played& p = played();
    if (!p.world || ++p.inputs >= kInputsPerWorld) {
        p.world.reset();
        p.world = std::make_unique<World>(&p.clock);
        p.world->setDeterministic(true);
        p.inputs = 0;
        app::installSystems(*p.world, nullptr, true);
        p.world->system<SceneManager>()->loadBuildList();
    } else {
        World& world = *p.world;
        for (Scene* scene : world.loadedScenes()) world.unloadScene(*scene);
        for (GameObject* root : std::vector<GameObject*>(world.persistentScene().roots()))
            world.destroy(root);
        step();
    }
    p.world->setActiveScene(p.world->createScene("fuzz"));
    return *p.world;
}

namespace {

void tick(Played& p) {
    p.clock.advance(1.0 / 60.0);
    p.world->tick();
}

// A background scene load not yet awaited: its reader thread may still be running.
bool loadUnderWay(const World& world) {
    const auto& loads = world.system<SceneManager>()->pendingLoads();
    return std::any_of(loads.begin(), loads.end(), [](const auto& load) { return load->progress() == 0.0f; });
}

}  // namespace

void step(int frames) {
    Played& p = played();
    for (int i = 0; i < frames; ++i) tick(p);
    // The headless world awaits a load at the next frame boundary. Taking it here means no reader
    // thread outlives the input: libFuzzer's leak check took a running reader's buffers for leaks.
    for (int i = 0; i < 8 && loadUnderWay(*p.world); ++i) tick(p);
}

}  // namespace hm::fuzz
