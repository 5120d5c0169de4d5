// The level-wide battle operations, and stamping: a player's body can be let through every monster's
// body colliders and back; a developer's kill-all empties every life and kills every monster; monster
// art faces the player; a stamp reaches only the stamped collider's own object.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/util/layer_map.h"
#include "game/level/game_manager_state.h"
#include "game/monsters/monster.h"
#include "game/monsters/targets/battle.h"
#include "game/monsters/targets/stampede.h"
#include "game/player/life.h"
#include "tests/support/recorder.h"

namespace game::test {

// Counts the stamps that reach it.
class StampCounter : public hm::Behaviour {
    // The test needs a real component type, because stamps arrive through reflected method names
    // and not through a direct call.
    HM_TYPE(StampCounter)
    static void reflect(hm::TypeBuilder<StampCounter>& t) {
        // These names are the contract with the stamping code: OnStampede carries the stamp
        // itself, OnLifeStampede is what the life passes on. A changed name would leave its
        // counter at 0.
        t.method("OnStampede", &StampCounter::stamped).method("OnLifeStampede", &StampCounter::lifeStamped);
    }
    // Kept apart so that a test can tell a direct stamp from one passed up by a life.
    int stamps = 0, lifeStamps = 0;
    void stamped(PlayerControl*) { ++stamps; }
    void lifeStamped() { ++lifeStamps; }
};
HM_REGISTER(StampCounter, "TestStampCounter")

namespace {

// A bare world with physics and no level. The list of living monsters is static and outlives each
// world, so it is emptied on both sides of a test; a leftover entry would upset the count of two
// below and could refer to a monster of a world already gone.
class BattleWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        GameManagerState::AliveMonsterz.clear();
        // The same 0.02 s that the tests pass to w.step, which keeps frames and physics steps in
        // pace.
        w.world.time().fixedDeltaTime = 0.02f;
        physics = &w.world.addSystem<hm::PhysicsWorld>();
    }
    void TearDown() override { GameManagerState::AliveMonsterz.clear(); }
    // A monster with a body collider on layer 13 under it, and one on another layer.
    Monster& monster(const std::string& name, float x) {
        // Two child boxes of the same size are built: a solid one on the Monster layer, which can
        // hold a body up, and a trigger on the SenseArea layer, which cannot. Whatever stops a
        // falling player here is therefore the body box.
        hm::World::Construction c(w.world);
        hm::GameObject& m = w.world.createObject(name);
        m.transform().setPosition({x, 0, 0});
        auto* monster = m.addComponent<Monster>();
        hm::GameObject& body = w.world.createObject("Body", &m);
        body.setLayer(LayerMap::Monster);
        body.addComponent<hm::BoxCollider>()->size = {1, 1};
        hm::GameObject& sense = w.world.createObject("Sense", &m);
        sense.setLayer(LayerMap::SenseArea);
        auto* reach = sense.addComponent<hm::BoxCollider>();
        reach->size = {1, 1};
        reach->isTrigger = true;
        return *monster;
    }
    hm::test::ManualWorld w;
    hm::PhysicsWorld* physics = nullptr;
};

// Both monsters stand at x 0, so she has to be let through the two of them at once; one body still
// solid would stop her fall.
TEST_F(BattleWorld, APlayersBodyIsLetThroughEveryMonsterBodyAndBack) {
    monster("Rats", 0);
    monster("Mimic", 0);
    hm::BoxCollider* her = nullptr;
    {
        hm::World::Construction c(w.world);
        hm::GameObject& player = w.world.createObject("Player");
        player.transform().setPosition({0, 3, 0});
        auto* body = player.addComponent<hm::Rigidbody>();
        body->freezeRotation = true;
        her = player.addComponent<hm::BoxCollider>();
        her->size = {0.5f, 0.5f};
    }
    w.step(1, 0.02);
    // Makes sure both monsters are listed as alive before the operation on all of them is tried.
    ASSERT_EQ(GameManagerState::AliveMonsterz.size(), 2u);
    // The null entry is deliberate input: a list with an empty place must still work for her own
    // collider.
    Battle::setColliderzIgnoreAllMonster({her, nullptr}, true);
    w.step(90, 0.02);
    EXPECT_LT(her->transform().position().y, -2) << "she fell through both monsters' bodies";

    // Back on: dropped onto them again, she lands on top.
    her->transform().setPosition({0, 3, 0});
    // She still has the speed of the long fall. Without clearing it the second drop would hit the
    // bodies much faster than the first.
    her->gameObject().getComponent<hm::Rigidbody>()->setVelocity({0, 0});
    // The form for a single collider undoes what the list form did, so both act on the same pairs.
    Battle::setColliderIgnoreAllMonster(*her, false);
    w.step(90, 0.02);
    // The body boxes reach from -0.5 to 0.5 and she is 0.5 high, so at rest on top her centre is
    // near 0.75.
    EXPECT_GT(her->transform().position().y, 0.5f);
}

// The barrel has a Life but no Monster, so it shows that lives are emptied for their own sake and
// not only through the monsters that are killed.
TEST_F(BattleWorld, KillAllEmptiesEveryLifeAndKillsEveryMonster) {
    Monster& a = monster("A", 0);
    Monster& b = monster("B", 5);
    Life* life = nullptr;
    {
        hm::World::Construction c(w.world);
        life = w.world.createObject("Barrel").addComponent<Life>();
        life->DontDelete = true;
        life->HP.V(1);
    }
    w.step(1, 0.02);
    Battle::killAllMonsterzAndLifez(w.world);
    EXPECT_TRUE(a.isDie());
    EXPECT_TRUE(b.isDie());
    EXPECT_EQ(life->HP.V(), 0);
}

// The sign of the x scale is the facing. With the monster at 5 and the player at 0 she is to its
// left and the scale is 1; at -5 she is to its right and it is -1. Turning the back gives the
// opposite sign.
TEST_F(BattleWorld, MonsterArtFacesThePlayerAndTurnsItsBack) {
    hm::GameObject& m = w.world.createObject("M");
    hm::GameObject& p = w.world.createObject("P");
    m.transform().setPosition({5, 0, 0});
    Battle::faceToPlayer(m.transform(), p.transform());
    EXPECT_EQ(m.transform().localScale().x, 1) << "the art faces left";
    Battle::backToPlayer(m.transform(), p.transform());
    EXPECT_EQ(m.transform().localScale().x, -1);
    m.transform().setPosition({-5, 0, 0});
    Battle::faceToPlayer(m.transform(), p.transform());
    EXPECT_EQ(m.transform().localScale().x, -1);
}

// One counter sits on the rat and one on its child, which holds the collider and the StampedeLife.
// Comparing the two shows how far each message travels.
TEST_F(BattleWorld, AStampReachesTheStampedObjectAloneAndItsLifePassesItUp) {
    StampedeArea* area = nullptr;
    StampCounter *parentCounter = nullptr, *ownCounter = nullptr;
    {
        hm::World::Construction c(w.world);
        hm::GameObject& feet = w.world.createObject("Feet");
        auto* trigger = feet.addComponent<hm::BoxCollider>();
        trigger->size = {1, 0.3f};
        trigger->isTrigger = true;
        area = feet.addComponent<StampedeArea>();
        hm::GameObject& rat = w.world.createObject("Rat");
        rat.transform().setPosition({20, 0, 0});
        // Without gravity the rat stays where the test puts it, so only the moves in stampOnce
        // bring it to the feet.
        rat.addComponent<hm::Rigidbody>()->gravityScale = 0;
        parentCounter = rat.addComponent<StampCounter>();
        hm::GameObject& back = w.world.createObject("Back", &rat);
        back.addComponent<hm::BoxCollider>()->size = {0.5f, 0.5f};
        ownCounter = back.addComponent<StampCounter>();
        back.addComponent<StampedeLife>();
    }
    // Brings the rat over the feet for two steps and takes it 20 units away for two more. The
    // parting matters: the next call then makes a new contact instead of continuing the old one.
    auto stampOnce = [&] {
        parentCounter->gameObject().transform().setPosition({0, 0, 0});
        w.step(2, 0.02);
        parentCounter->gameObject().transform().setPosition({20, 0, 0});
        w.step(2, 0.02);
    };
    stampOnce();
    EXPECT_EQ(ownCounter->stamps, 1);
    EXPECT_EQ(parentCounter->stamps, 0) << "a stamp goes to the collider's own object only";
    EXPECT_EQ(ownCounter->lifeStamps, 1);
    EXPECT_EQ(parentCounter->lifeStamps, 1) << "the life passes it to its parents";
    // The rat passes over the feet once more in just the same way, so a count that stays at 1 is
    // due to this switch alone.
    area->Enabled = false;
    stampOnce();
    EXPECT_EQ(ownCounter->stamps, 1) << "a disabled stamp area stamps nothing";
}

}  // namespace
}  // namespace game::test
