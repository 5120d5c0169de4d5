// 200 animators updated per frame through the animation system, with the allocations each frame makes.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/sprite_target.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace {

using namespace hm::anim;

// Receives the "Step" events of the clips below, so the benchmark includes the cost of delivering
// them. The name given to t.method has to match the event name in walkerController. The method
// just counts, which keeps its own work out of the measured time.
class Stepper : public hm::Behaviour {
    HM_TYPE(Stepper)
    static void reflect(hm::TypeBuilder<Stepper>& t) { t.method("Step", &Stepper::Step); }
    void Step(int) { ++steps; }
    long steps = 0;
};
HM_REGISTER(Stepper, "Stepper")

std::shared_ptr<Controller> walkerController() {
    // Builds the one controller that all the walkers share: two looping states, each with a
    // position, a sprite and an alpha track, so a frame samples several kinds of property.
    auto walk = std::make_shared<Clip>();
    walk->name = "walk";
    walk->loop = true;
    walk->length = 1;
    Track position;
    position.property = Property::Position;
    position.components = 2;
    // Nine keys from 0 to 1 in steps of an eighth, with the last one on the clip's length. x
    // follows the time and y alternates between 0 and 0.1: key 3 is at 0.375 with the value
    // (0.375, 0.1).
    for (int k = 0; k <= 8; ++k) {
        position.times.push_back(float(k) / 8);
        position.values.emplace_back(float(k) / 8, float(k % 2) * 0.1f, 0, 0);
    }
    Track sprite;
    sprite.property = Property::Sprite;
    for (int k = 0; k < 4; ++k) {
        sprite.times.push_back(float(k) / 4);
        sprite.sprites.push_back("walk_" + std::to_string(k));
    }
    Track alpha;
    alpha.property = Property::Alpha;
    alpha.times = {0, 0.5f, 1};
    alpha.values = {glm::vec4(1), glm::vec4(0.5f), glm::vec4(1)};
    walk->tracks = {position, sprite, alpha};
    // Two events per loop, a quarter and three quarters of the way through the clip.
    walk->events = {{0.25f, "Step", 0}, {0.75f, "Step", 1}};

    // Copied after the tracks and events are in place, so idle costs as much to sample as walk.
    // Copying earlier would leave idle empty and make cross-fades look cheaper.
    auto idle = std::make_shared<Clip>(*walk);
    idle->name = "idle";

    auto c = std::make_shared<Controller>();
    c->parameters = {{"speed", ParameterType::Float, 1}};
    Layer layer;
    layer.states = {{"idle", idle, 1}, {"walk", walk, 1}};
    // The first two numbers are positions in layer.states, 0 for idle and 1 for walk, and the 0 in
    // the condition is the position of "speed" in c->parameters; reordering either list changes
    // their meaning. A speed of exactly 0.5 meets neither condition.
    layer.transitions = {Transition{0, 1, {{0, Condition::Op::Greater, 0.5f}}, -1, 0.2f},
                         Transition{1, 0, {{0, Condition::Op::Less, 0.5f}}, -1, 0.2f}};
    c->layers = {layer};
    return c;
}

void BM_TwoHundredAnimators(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    auto& system = world.addSystem<AnimationSystem>();
    auto controller = walkerController();
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        hm::GameObject& o = world.createObject("walker");
        o.addComponent<SpriteFrame>();
        o.addComponent<Stepper>();
        auto* a = o.addComponent<Animator>();
        a->setController(controller);
        // Speeds run from 1.0 to 1.6 in seven steps, so the walkers drift apart and do not all
        // reach their keys and events in the same frame.
        a->speed = 1.0f + float(i % 7) * 0.1f;
        animators.push_back(a);
    }
    // Ten frames before counting starts, so that allocations made on first use do not weigh on the
    // average per frame.
    for (int i = 0; i < 10; ++i) system.animate(world, 1.0f / 60, 1.0f / 60);
    long frames = 0;
    // Read after the set-up and the warm-up; the difference at the end then covers just the
    // measured loop.
    long before = hm::bench::allocationCount();
    for (auto _ : state) {
        // Some walkers stop and start, so cross-fades are part of the cost.
        if (frames % 30 == 0)
            animators[size_t(frames / 30) % animators.size()]->setFloat("speed", float(frames % 60 == 0));
        system.animate(world, 1.0f / 60, 1.0f / 60);
        ++frames;
    }
    // An average over the measured frames, including whatever the setFloat calls allocate.
    state.counters["allocations_per_frame"] = double(hm::bench::allocationCount() - before) / double(frames);
}
// One iteration is one frame of all 200 animators, so the time shown is the cost per frame and not
// per animator.
BENCHMARK(BM_TwoHundredAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
