// A hit box switched on under a body that has come to rest still meets what it overlaps: a blow struck
// by a character that stood still must land.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/contact_probe.h"
#include "tests/support/recorder.h"

namespace hm::test {
namespace {

TEST(SleepingBody, ASensorSwitchedOnUnderABodyAtRestEntersWhatItOverlaps) {
    ContactProbe::log().clear();
    ManualWorld w;
    w.world.time().fixedDeltaTime = 0.02f;
    w.world.addSystem<PhysicsWorld>();
    GameObject* character = nullptr;
    GameObject* hitBox = nullptr;
    {
        World::Construction c(w.world);
        GameObject& target = w.world.createObject("Target");
        target.transform().setPosition({1, 0, 0});
        target.addComponent<BoxCollider>()->size = {0.5f, 1};
        character = &w.world.createObject("Character");
        character->addComponent<Rigidbody>()->gravityScale = 0;
        character->addComponent<BoxCollider>()->size = {0.5f, 1};
        hitBox = &w.world.createObject("HitBox", character);
        hitBox->transform().setLocalPosition({0.8f, 0, 0});
        auto* box = hitBox->addComponent<BoxCollider>();
        box->size = {0.5f, 0.5f};
        box->isTrigger = true;
        hitBox->addComponent<ContactProbe>();
    }
    w.step(5, 0.02);
    ASSERT_EQ(ContactProbe::count("HitBox.triggerEnter:Target"), 1);
    hitBox->setActive(false);
    w.step(60, 0.02);  // well past Box2D's half second before a body at rest sleeps
    ASSERT_EQ(ContactProbe::count("HitBox.triggerExit:Target"), 1);
    hitBox->setActive(true);
    w.step(2, 0.02);
    EXPECT_EQ(ContactProbe::count("HitBox.triggerEnter:Target"), 2);
}

}  // namespace
}  // namespace hm::test
