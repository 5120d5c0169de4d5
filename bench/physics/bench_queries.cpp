// The physics queries a player or a monster makes many times a frame, over a room of 300 colliders:
// each benchmark reports the heap allocations per call next to its time.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace {

struct Room {
    hm::ManualClock clock;
    hm::World world{&clock};
    hm::PhysicsWorld& physics = world.addSystem<hm::PhysicsWorld>();

    Room() {
        hm::World::Construction c(world);
        // A floor of crates, a row of sensors above it and walls along the way.
        for (int i = 0; i < 300; ++i) {
            hm::GameObject& o = world.createObject("crate");
            const int row = i % 3;
            o.setLayer(row == 0 ? 12 : row == 1 ? 22 : 17);
            o.transform().setPosition({float(i / 3) * 1.5f, float(row) * 2.0f, 0});
            auto* box = o.addComponent<hm::BoxCollider>();
            box->size = {1, 1};
            box->isTrigger = row == 1;
        }
    }
    void settle() { physics.step(0.02f); }
};

// Runs `query` per iteration and reports the allocations it made per call.
template <class Query>
void measure(benchmark::State& state, Query query) {
    const long before = hm::bench::allocationCount();
    for (auto _ : state) query();
    const long after = hm::bench::allocationCount();
    state.counters["allocs_per_call"] = double(after - before) / double(state.iterations());
}

void BM_RaycastClosest(benchmark::State& state) {
    Room room;
    room.settle();
    measure(state, [&] { benchmark::DoNotOptimize(room.physics.raycast({-5, 0}, {1, 0}, 200, 1u << 12)); });
}
BENCHMARK(BM_RaycastClosest);

void BM_LinecastGround(benchmark::State& state) {
    Room room;
    room.settle();
    measure(state, [&] {
        benchmark::DoNotOptimize(room.physics.linecast({30.2f, 1.5f}, {30.2f, -1.0f}, 1u << 12));
    });
}
BENCHMARK(BM_LinecastGround);

void BM_OverlapPoint(benchmark::State& state) {
    Room room;
    room.settle();
    measure(state, [&] { benchmark::DoNotOptimize(room.physics.overlapPoint({75.0f, 2.0f})); });
}
BENCHMARK(BM_OverlapPoint);

void BM_RaycastAllIntoBuffer(benchmark::State& state) {
    Room room;
    room.settle();
    std::vector<hm::RaycastHit> hits;
    room.physics.raycastAll({-5, 0}, {1, 0}, 200, hits, 1u << 12);  // the buffer grows once
    measure(state, [&] {
        benchmark::DoNotOptimize(room.physics.raycastAll({-5, 0}, {1, 0}, 200, hits, 1u << 12));
    });
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_RaycastAllIntoBuffer);

void BM_OverlapPointAllIntoBuffer(benchmark::State& state) {
    Room room;
    room.settle();
    std::vector<hm::Collider*> found;
    room.physics.overlapPointAll({75.0f, 2.0f}, found);
    measure(state, [&] { benchmark::DoNotOptimize(room.physics.overlapPointAll({75.0f, 2.0f}, found)); });
}
BENCHMARK(BM_OverlapPointAllIntoBuffer);

// For comparison: the one-off form that returns a new list.
void BM_RaycastAllReturningList(benchmark::State& state) {
    Room room;
    room.settle();
    measure(state, [&] {
        benchmark::DoNotOptimize(room.physics.raycastAll({-5, 0}, {1, 0}, 200, 1u << 12));
    });
}
BENCHMARK(BM_RaycastAllReturningList);

}  // namespace
