// 500 dynamic bodies falling into a pile through 200 sensors, stepped with bare Box2D and through our
// layer in the same run, so the two figures compare directly. A second bare world gives its sensors the
// weightless dynamic bodies our layer gives a trigger of its own (so that kinematic bodies meet it): the
// difference to it is the layer's own work. Both count the contacts that begin with a
// sensor during the timed steps ("sensor_begins"): the same events, so the counts must agree closely.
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

class SensorContactListener final : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) ++sensorBegins;
    }
    long sensorBegins = 0;
};

void bareWorld(benchmark::State& state, b2BodyType sensorBody) {
    b2World world(b2Vec2(0, -9.81f));
    SensorContactListener listener;
    world.SetContactListener(&listener);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(30, 0.5f);
    ground->CreateFixture(&groundBox, 0);
    for (int i = 0; i < kSensors; ++i) {
        b2BodyDef def;
        def.type = sensorBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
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
    listener.sensorBegins = 0;
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.counters["sensor_begins"] = double(listener.sensorBegins);
}

void BM_BareBox2D(benchmark::State& state) {
    bareWorld(state, b2_staticBody);
}
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_BareBox2D_SensorsAsOurLayerMakesThem(benchmark::State& state) {
    bareWorld(state, b2_dynamicBody);
}
BENCHMARK(BM_BareBox2D_SensorsAsOurLayerMakesThem)->Unit(benchmark::kMicrosecond)->Iterations(500);

// On every sensor; the count is shared by all of them and reset by the benchmark that reads it.
class SensorCounter : public hm::Behaviour {
    HM_TYPE(SensorCounter)
    void onTriggerEnter(hm::Collider&) override { ++enters; }
    static inline long enters = 0;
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
    SensorCounter::enters = 0;  // each repetition builds a new world and counts its own steps only
    for (auto _ : state) physics.step(kStep);
    state.counters["sensor_begins"] = double(SensorCounter::enters);
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
