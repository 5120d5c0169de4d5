// A flame or a laser hurts for as long as something stays in it: one message a physics step, chosen by
// the area's flags, sent to the thing and its parents; a fire relay passes burns on and needs an answer.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/monsters/monster_continue_hurt_area.h"
#include "tests/support/recorder.h"

namespace game::test {

// Counts the continuous hurts it is told of.
class Burnable : public hm::Behaviour {
    HM_TYPE(Burnable)
    static void reflect(hm::TypeBuilder<Burnable>& t) {
        t.method("OnMonsterFireContinueHurt", &Burnable::fire)
            .method("OnMonsterLaserContinueHurt", &Burnable::laser)
            .method("OnMonsterContinueHurt", &Burnable::plain);
    }
    int fires = 0, lasers = 0, plains = 0;
    MonsterContinueHurtArea* laserArea = nullptr;
    void fire() { ++fires; }
    void laser(MonsterContinueHurtArea* area) {
        ++lasers;
        laserArea = area;
    }
    void plain() { ++plains; }
};
HM_REGISTER(Burnable, "TestBurnable")

namespace {

class ContinueHurt : public ::testing::Test {
  protected:
    void SetUp() override {
        w.world.time().fixedDeltaTime = 0.02f;
        w.world.addSystem<hm::PhysicsWorld>();
        hm::World::Construction c(w.world);
        hm::GameObject& flame = w.world.createObject("Flame");
        auto* box = flame.addComponent<hm::BoxCollider>();
        box->size = {2, 2};
        box->isTrigger = true;
        area = flame.addComponent<MonsterContinueHurtArea>();
        // The burnable thing's collider is on a child: the message climbs to its parent.
        hm::GameObject& body = w.world.createObject("Crate");
        body.transform().setPosition({20, 0, 0});
        body.addComponent<hm::Rigidbody>()->gravityScale = 0;
        receiver = body.addComponent<Burnable>();
        hm::GameObject& part = w.world.createObject("Lid", &body);
        part.addComponent<hm::BoxCollider>()->size = {0.5f, 0.5f};
        crate = &body;
    }
    // Physics steps with the crate inside the flame.
    void stayFor(int steps) {
        crate->transform().setPosition({0, 0, 0});
        w.step(steps, 0.02);
        crate->transform().setPosition({20, 0, 0});
        w.step(2, 0.02);
    }
    hm::test::ManualWorld w;
    MonsterContinueHurtArea* area = nullptr;
    Burnable* receiver = nullptr;
    hm::GameObject* crate = nullptr;
};

TEST_F(ContinueHurt, EveryStepInsideSendsOneMessageChosenByTheFlagsFireFirst) {
    struct Case {
        bool fire, laser;
        int Burnable::*counter;
    };
    int previousTotal = 0;
    for (Case c : {Case{false, false, &Burnable::plains}, Case{true, false, &Burnable::fires},
                   Case{true, true, &Burnable::fires}, Case{false, true, &Burnable::lasers}}) {
        SCOPED_TRACE(testing::Message() << "fire " << c.fire << " laser " << c.laser);
        area->Fire = c.fire;
        area->Laser = c.laser;
        const int before = receiver->*c.counter;
        stayFor(10);
        const int got = receiver->*c.counter - before;
        // The step it enters is a touch, not yet a stay.
        EXPECT_GE(got, 9);
        EXPECT_LE(got, 10);
        const int total = receiver->fires + receiver->lasers + receiver->plains;
        EXPECT_EQ(total - previousTotal, got) << "one message a step, of one kind";
        previousTotal = total;
    }
    EXPECT_EQ(receiver->laserArea, area) << "a laser tells which area burnt";
}

TEST_F(ContinueHurt, AFireRelayPassesTheBurnOnAndSaysWhenNothingAnswers) {
    hm::GameObject* target = nullptr;
    Burnable* burnt = nullptr;
    {
        hm::World::Construction c(w.world);
        target = &w.world.createObject("Boiler");
        burnt = target->addComponent<Burnable>();
        auto* relay = crate->addComponent<FireHurt>();
        relay->Target = target->handle();
    }
    area->Fire = true;
    stayFor(5);
    EXPECT_GE(burnt->fires, 4);
    EXPECT_EQ(burnt->fires, receiver->fires) << "each burn of the crate reaches the boiler";

    hm::test::LogCapture log;
    burnt->setEnabled(false);
    target->getComponent<Burnable>()->gameObject().setActive(false);
    stayFor(2);
    EXPECT_FALSE(log.lines().empty()) << "a burn nobody answers is reported";
}

}  // namespace
}  // namespace game::test
