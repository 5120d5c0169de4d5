/*
 * Times the engine core: stepping worlds of ten thousand objects, resuming coroutines, and
 * copying, loading and parsing large object trees. The tree benchmarks share objectTree, whose
 * JSON names Mover by its registered string, so the type table is what turns that text back into
 * components. Each benchmark that runs frames owns its world and a ManualClock, and a frame passes
 * only when it advances the clock and ticks. Where a pass makes a copy or a scene, the tick that
 * clears the old one runs with timing paused, so the figure covers the creation alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "bench/support/allocation_counter.h"
#include "engine/assets/assets.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"

namespace {

// DoNotOptimize gives the empty body something the compiler must keep, so the time measured is the
// world's dispatch to update() rather than any work done there.
class EmptyUpdate : public hm::Behaviour {
    HM_TYPE(EmptyUpdate)
    void update() override { benchmark::DoNotOptimize(this); }
};
HM_REGISTER(EmptyUpdate, "BenchEmptyUpdate")

class Mover : public hm::Behaviour {
    // These field names and the registered name "BenchMover" are the strings objectTree writes;
    // rename one here and the JSON there must follow.
    HM_TYPE(Mover)
    static void reflect(hm::TypeBuilder<Mover>& t) { t.field("speed", &Mover::speed).field("target", &Mover::target); }
    float speed = 1;
    hm::Handle<hm::GameObject> target;
};
HM_REGISTER(Mover, "BenchMover")

class RoutineOwner : public hm::Behaviour {
    // Has no frame calls, so it serves both as an idle object and as an owner whose routine is the
    // only thing to run.
    HM_TYPE(RoutineOwner)
};
HM_REGISTER(RoutineOwner, "BenchRoutineOwner")

hm::Routine everyFrame(long& counter) {
    // Never finishes: each resume adds one and suspends again. The coroutine keeps a reference to
    // the counter, which must therefore outlive every resume.
    for (;;) {
        ++counter;
        co_await hm::nextFrame();
    }
}

void FrameStepTenThousandBehaviours(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<EmptyUpdate>();
    clock.advance(0.001);
    world.tick();  // starts
    for (auto _ : state) {
        clock.advance(0.001);  // below the fixed step, so only frame calls run
        world.tick();
    }
}
BENCHMARK(FrameStepTenThousandBehaviours)->Unit(benchmark::kMicrosecond);

// Uses the same object count and clock step as the benchmark above, so the gap between the two is
// roughly the price of ten thousand update() calls.
void FrameStepTenThousandIdleObjects(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    for (int i = 0; i < 10000; ++i) world.createObject("o").addComponent<RoutineOwner>();
    for (auto _ : state) {
        clock.advance(0.001);
        world.tick();
    }
}
BENCHMARK(FrameStepTenThousandIdleObjects)->Unit(benchmark::kMicrosecond);

void ResumeThousandRoutines(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    long counter = 0;
    for (int i = 0; i < 1000; ++i) {
        auto* owner = world.createObject("o").addComponent<RoutineOwner>();
        owner->startRoutine(everyFrame(counter));
    }
    // The owners define no frame calls, so a frame is almost all routine resumption.
    clock.advance(0.001);
    // This tick comes before both baselines are read, which keeps first-frame costs out of the
    // allocation figure.
    world.tick();
    long before = hm::bench::allocationCount();
    long counted = counter;
    for (auto _ : state) {
        clock.advance(0.001);
        world.tick();
    }
    long allocations = hm::bench::allocationCount() - before;
    // Counts what really ran instead of assuming it: a thousand routines resumed once a frame give
    // 1000 resumes per pass.
    long resumes = counter - counted;
    state.counters["resumes_per_pass"] = static_cast<double>(resumes) / static_cast<double>(state.iterations());
    // Tests for zero so that a run in which nothing resumed reports 0 instead of dividing by it.
    state.counters["allocations_per_resume"] = resumes ? static_cast<double>(allocations) / static_cast<double>(resumes) : 0;
}
BENCHMARK(ResumeThousandRoutines)->Unit(benchmark::kMicrosecond);

// Builds one root with count - 1 children, so the count includes the root: 1000 gives ids 0 to
// 999, of which 1 to 999 are children. Ids must stay unique because references are written as ids.
nlohmann::json objectTree(int count) {
    nlohmann::json root = {{"id", 0}, {"name", "root"}, {"components", nlohmann::json::array()}};
    nlohmann::json children = nlohmann::json::array();
    for (int i = 1; i < count; ++i) {
        // Every child's target refers to id 0, the root, so building or copying the tree has a
        // reference to resolve per child as well as plain values.
        children.push_back({{"id", i},
                            {"name", "child-" + std::to_string(i)},
                            {"position", {i * 0.1, 0, 0}},
                            {"components", {{{"type", "BenchMover"}, {"fields", {{"speed", i}, {"target", {{"ref", 0}}}}}}}}});
    }
    root["children"] = children;
    return root;
}

void InstantiateThousandObjectTemplate(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    hm::SceneFile file{"bench", {{"objects", {objectTree(1000)}}}};
    hm::Assets assets(".");
    hm::GameObject* prototype = hm::buildSceneObjects(world, assets, file).front();
    for (auto _ : state) {
        hm::GameObject* copy = world.instantiate(*prototype);
        // Without this destroy and tick, each pass would leave another thousand objects in the
        // world and later passes would run in an ever larger one.
        state.PauseTiming();
        world.destroy(copy);
        clock.advance(0.001);
        world.tick();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateThousandObjectTemplate)->Unit(benchmark::kMillisecond);

void InstantiateThousandObjectTemplateFile(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "hollowmere-bench";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before anything reads it.
    std::ofstream(dir / "door-bank.json") << nlohmann::json{{"objects", {objectTree(1000)}}}.dump();
    hm::ManualClock clock;
    hm::World world(&clock);
    hm::Assets assets(dir);
    auto& scenes = world.addSystem<hm::SceneManager>(world, assets);
    for (auto _ : state) {
        hm::GameObject* copy = scenes.instantiateTemplate("door-bank.json");
        state.PauseTiming();
        world.destroy(copy);
        clock.advance(0.001);
        world.tick();
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateThousandObjectTemplateFile)->Unit(benchmark::kMillisecond);

void LoadFiveThousandObjectScene(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "hollowmere-bench";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "big.json") << nlohmann::json{{"objects", {objectTree(5000)}}}.dump();
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["big"]})";
    hm::ManualClock clock;
    hm::World world(&clock);
    hm::Assets assets(dir);
    auto& scenes = world.addSystem<hm::SceneManager>(world, assets);
    // Needs build.json on disk already; the load below asks for "big" by the name listed there.
    scenes.loadBuildList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scenes.load("big"));
        state.PauseTiming();
        clock.advance(0.001);
        world.tick();  // the previous copy is deleted at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(LoadFiveThousandObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void ParseFiveThousandObjectScene(benchmark::State& state) {
    // The text is made once, outside the loop, so neither writing the JSON nor reading a file is
    // timed.
    std::string text = nlohmann::json{{"objects", {objectTree(5000)}}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(hm::parseSceneFile("big", text));
}
BENCHMARK(ParseFiveThousandObjectScene)->Unit(benchmark::kMillisecond);
}  // namespace
