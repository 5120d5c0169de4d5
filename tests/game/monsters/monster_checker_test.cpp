// The reach areas a player carries: a monster is listed once however many of its colliders are in,
// and leaves with the last of them; the nearest with nothing solid between is the shot's target.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/util/layer_map.h"
#include "game/monsters/monster_checker.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

// Places monsters against a trigger area that hangs off a weightless carrier, lets the physics
// run, then reads the checker's list and its nearest-target and height queries. The area is filled
// by physics contacts, so each test creates or moves its monsters, steps the world two frames and
// only then looks. Distances are measured from the carrier, the area's parent, not from the area
// itself.
class Checker : public ::testing::Test {
  protected:
    void SetUp() override {
        // Same length as the 0.02 s frames the tests pass to step, so frames and physics steps
        // keep pace.
        w.world.time().fixedDeltaTime = 0.02f;
        w.world.addSystem<hm::PhysicsWorld>();
        hm::World::Construction c(w.world);
        hm::GameObject& carrier = w.world.createObject("Player");
        // Without gravity the carrier stays at the origin, which keeps the distances in the tests
        // exact.
        carrier.addComponent<hm::Rigidbody>()->gravityScale = 0;
        hm::GameObject& area = w.world.createObject("Reach", &carrier);
        auto* box = area.addComponent<hm::BoxCollider>();
        box->size = {10, 4};
        // The box is centred 5 to the carrier's right, so the area lies ahead of it rather than
        // around it.
        box->offset = {5, 0};
        box->isTrigger = true;
        checker = area.addComponent<MonsterChecker>();
    }
    // A monster of one or more box colliders (each on a child, spread sideways), Top and Bottom 1 apart.
    Monster& monster(const std::string& name, glm::vec2 at, int colliders = 1, float height = 1) {
        hm::World::Construction c(w.world);
        hm::GameObject& m = w.world.createObject(name);
        m.setLayer(LayerMap::Monster);
        m.transform().setPosition({at, 0});
        auto* monster = m.addComponent<Monster>();
        hm::GameObject& top = w.world.createObject("Top", &m);
        // Half the height up and half down: a height of 2 puts Top at 1 and Bottom at -1, 2 apart.
        top.transform().setLocalPosition({0, height / 2, 0});
        hm::GameObject& bottom = w.world.createObject("Bottom", &m);
        bottom.transform().setLocalPosition({0, -height / 2, 0});
        monster->Top = hm::Handle<hm::GameObject>(&top);
        monster->Bottom = hm::Handle<hm::GameObject>(&bottom);
        for (int i = 0; i < colliders; ++i) {
            hm::GameObject& part = w.world.createObject("Part", &m);
            // The colliders sit on the parts, so the layer is set on each part as well as on the
            // root.
            part.setLayer(LayerMap::Monster);
            part.transform().setLocalPosition({0.6f * static_cast<float>(i), 0, 0});
            part.addComponent<hm::BoxCollider>()->size = {0.5f, 0.5f};
        }
        return *monster;
    }
    hm::test::ManualWorld w;
    MonsterChecker* checker = nullptr;
};

TEST_F(Checker, AMonsterIsListedOnceAndLeavesWithItsLastCollider) {
    Monster& m = monster("Rats", {2, 0}, 2);
    w.step(2, 0.02);
    ASSERT_EQ(checker->Monsterz.size(), 1u);
    // One of the two colliders leaves: still inside.
    m.gameObject().children()[2]->transform().setLocalPosition({40, 0, 0});
    // Top and Bottom were created first, so child 2 is the first Part: it goes to x 42 while the
    // second stays at 2.6.
    w.step(2, 0.02);
    EXPECT_EQ(checker->Monsterz.size(), 1u);
    // Moving the root carries both parts along, so the one still inside leaves too.
    m.transform().setPosition({60, 0, 0});
    w.step(2, 0.02);
    EXPECT_TRUE(checker->Monsterz.empty());
}

TEST_F(Checker, TheNearestWinsTheFirstOnATieAndADeadOneIsSkipped) {
    const hm::Transform& from = checker->gameObject().parent()->transform();
    // With nothing listed the queries answer null and 0.
    EXPECT_EQ(checker->GetNearest(from), nullptr);
    EXPECT_EQ(checker->GetMaxHeight(), 0);
    Monster& first = monster("First", {3, 1});
    // From the origin (3, 1) and (3, -1) are both about 3.16 away, against 8 for Far; only this
    // one is 2 high, which the maximum must pick up.
    Monster& second = monster("Second", {3, -1}, 1, 2);
    Monster& far = monster("Far", {8, 0});
    w.step(2, 0.02);
    ASSERT_EQ(checker->Monsterz.size(), 3u);
    // First and Second are equally near: the one listed first wins.
    Monster* listedFirst =
        checker->Monsterz[0].get() == &far ? checker->Monsterz[1].get() : checker->Monsterz[0].get();
    // The order in which physics reports the two is not assumed; it is read from the list.
    Monster* other = listedFirst == &first ? &second : &first;
    EXPECT_EQ(checker->GetNearest(from), listedFirst);
    EXPECT_EQ(checker->GetMaxHeight(), 2);
    listedFirst->isDie(true);
    EXPECT_EQ(checker->GetNearest(from), other);
    // No step runs before the next query, so the inactive monster has to drop out without another
    // physics frame.
    other->gameObject().setActive(false);
    EXPECT_EQ(checker->GetNearest(from), &far);
}

TEST_F(Checker, AMonsterBehindGroundIsNeverTheShotsTarget) {
    Monster& only = monster("Behind", {6, 0});
    {
        hm::World::Construction c(w.world);
        hm::GameObject& wall = w.world.createObject("Floor-Slab");
        wall.setLayer(LayerMap::Ground);
        // At x 3 the slab crosses the straight line from the carrier at 0 to the monster at 6.
        wall.transform().setPosition({3, 0, 0});
        wall.addComponent<hm::BoxCollider>()->size = {0.5f, 3};
    }
    w.step(2, 0.02);
    const hm::Transform& from = checker->gameObject().parent()->transform();
    // The plain query ignores the slab; the other has no second candidate to fall back on, hence
    // null.
    EXPECT_EQ(checker->GetNearest(from), &only);
    EXPECT_EQ(checker->GetNearestAndNoWallBetween(from), nullptr);
}

}  // namespace
}  // namespace game::test
