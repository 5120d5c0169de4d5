// 500 dynamic bodies falling into a pile through 200 sensors, stepped with bare Box2D and through our
// layer in the same run, so the two figures compare directly.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kBodies = 500;
constexpr int kSensors = 200;
constexpr float kStep = 0.02f;
constexpr int kWarmUp = 50;

glm::vec2 bodyAt(int i) {
    return {float(i % 25) * 1.2f - 15.0f, 2.0f + float(i / 25) * 1.2f};
}
glm::vec2 sensorAt(int i) {
    return {float(i % 20) * 1.5f - 15.0f, 1.0f + float(i / 20) * 2.5f};
}

class CountingListener final : public b2ContactListener {
  public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    long begins = 0, ends = 0;
};

void BM_BareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    CountingListener listener;
    world.SetContactListener(&listener);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(30, 0.5f);
    ground->CreateFixture(&groundBox, 0);
    for (int i = 0; i < kSensors; ++i) {
        b2BodyDef def;
        def.position.Set(sensorAt(i).x, sensorAt(i).y);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(bodyAt(i).x, bodyAt(i).y);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.4f);
        world.CreateBody(&def)->CreateFixture(&box, 1.0f);
    }
    for (int i = 0; i < kWarmUp; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.counters["begins"] = double(listener.begins);
}
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMicrosecond)->Iterations(500);

class SensorCounter : public hm::Behaviour {
    HM_TYPE(SensorCounter)
    void onTriggerEnter(hm::Collider&) override { ++enters; }
    void onTriggerExit(hm::Collider&) override { ++exits; }
    static inline long enters = 0, exits = 0;
};
HM_REGISTER(SensorCounter, "SensorCounter")

void BM_OurLayer(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    auto& physics = world.addSystem<hm::PhysicsWorld>();
    {
        hm::World::Construction c(world);
        hm::GameObject& ground = world.createObject("ground");
        auto* floor = ground.addComponent<hm::BoxCollider>();
        floor->size = {60, 1};
        floor->friction = 0.2f;
        for (int i = 0; i < kSensors; ++i) {
            hm::GameObject& o = world.createObject("sensor");
            o.transform().setPosition({sensorAt(i), 0});
            auto* box = o.addComponent<hm::BoxCollider>();
            box->isTrigger = true;
            box->friction = 0.2f;  // Box2D's default, as in the bare world
            o.addComponent<SensorCounter>();
        }
        for (int i = 0; i < kBodies; ++i) {
            hm::GameObject& o = world.createObject("body");
            o.transform().setPosition({bodyAt(i), 0});
            auto* box = o.addComponent<hm::BoxCollider>();
            box->size = {0.8f, 0.8f};
            box->friction = 0.2f;
            auto* body = o.addComponent<hm::Rigidbody>();
            body->mass = 0.64f;  // density 1, as the bare world's boxes
            body->angularDrag = 0;
        }
    }
    for (int i = 0; i < kWarmUp; ++i) physics.step(kStep);
    for (auto _ : state) physics.step(kStep);
    state.counters["begins"] = double(SensorCounter::enters);
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
