#include "fuzz/support/fuzz_world.h"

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

void step(int frames) {
    Played& p = played();
    for (int i = 0; i < frames; ++i) {
        p.clock.advance(1.0 / 60.0);
        p.world->tick();
    }
}

}  // namespace hm::fuzz
