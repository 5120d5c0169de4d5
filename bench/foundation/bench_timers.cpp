// A MultiTimer with 50 entries, advanced once per iteration as a frame would: the time of a pass and
// the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/triggers/time_wather.h"

namespace {

void BM_MultiTimerPass(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world{&clock};
    game::MultiTimer* timers = world.createObject("timers").addComponent<game::MultiTimer>();
    long ran = 0;
    for (int i = 0; i < 50; ++i)
        timers->Add(
            "entry " + std::to_string(i), [&ran] { ++ran; }, 0.5f * float(i % 4));
    game::GameTimer::TotalTime = 0;
    const long before = hm::bench::allocationCount();
    for (auto _ : state) {
        game::GameTimer::TotalTime += 0.02f;
        timers->update();
    }
    const long after = hm::bench::allocationCount();
    state.counters["allocs_per_call"] = double(after - before) / double(state.iterations());
    state.counters["ran"] = double(ran);
}
BENCHMARK(BM_MultiTimerPass);

}  // namespace
