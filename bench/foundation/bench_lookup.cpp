// Full scans for a behaviour by type over 2,000 scene objects, the match last: Sub::Get and the lazy
// singleton search.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/component/call_functions.h"
#include "game/foundation/component/game_pool.h"
#include "game/foundation/component/sub.h"

namespace {

struct Crowd {
    hm::ManualClock clock;
    hm::World world{&clock};
    Crowd() {
        for (int i = 0; i < 2000; ++i) {
            hm::GameObject& o = world.createObject("prop " + std::to_string(i));
            o.addComponent<game::CallFunctions>();
            o.addComponent<game::SceneObjectContainer>();
        }
        world.createObject("last").addComponent<game::GameTimer>();
        world.createObject("pool").addComponent<game::GamePool>();
    }
};

void BM_SubGetFullScan(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) benchmark::DoNotOptimize(game::Sub::Get<game::GamePool>());
}
BENCHMARK(BM_SubGetFullScan)->Unit(benchmark::kMicrosecond);

void BM_SceneSingletonActiveFullScan(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        game::GameTimer::insideActive.reset();  // forget the stored instance so every read searches
        benchmark::DoNotOptimize(game::GameTimer::active());
    }
}
BENCHMARK(BM_SceneSingletonActiveFullScan)->Unit(benchmark::kMicrosecond);

}  // namespace
