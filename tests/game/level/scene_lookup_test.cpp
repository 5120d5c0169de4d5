/*
 * Checks how objects are found by name and by type, and how their paths read, across two scenes.
 * Searches go through the scenes in order, then the roots, then down each tree, and inactive
 * objects count. A static index maps names to objects, and an entry whose object was destroyed
 * leads to a new search.
 */
#include "game/level/scene_lookup.h"

#include <gtest/gtest.h>

#include "tests/support/recorder.h"

namespace game {
namespace {

// Two scenes: "first" holds root A (child "door", grandchild "key") and root B ("door", inactive);
// "second" holds a root "door" too.
class SceneLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The index is static, so entries from an earlier test's world would still be in it.
        GameManagerLookup::nameToSceneObject.clear();
        hm::Scene& first = env.world.createScene("first");
        env.world.setActiveScene(first);
        a = &env.world.createObject("A");
        doorA = &env.world.createObject("door", a);
        key = &env.world.createObject("key", doorA);
        b = &env.world.createObject("B");
        doorB = &env.world.createObject("door", b);
        doorB->setActive(false);
        hm::Scene& second = env.world.createScene("second");
        env.world.setActiveScene(second);
        doorC = &env.world.createObject("door");
    }

    hm::test::ManualWorld env;
    hm::GameObject *a, *doorA, *key, *b, *doorB, *doorC;
};

TEST_F(SceneLookupTest, FindsInSceneThenRootThenDepthOrderInactiveIncluded) {
    EXPECT_EQ(GameManagerLookup::QIVFind("door"), doorA);
    EXPECT_EQ(GameManagerLookup::QIVFindMany("door"), (std::vector<hm::GameObject*>{doorA, doorB, doorC}));
    EXPECT_EQ(GameManagerLookup::QIVFind("B"), b);
    EXPECT_EQ(GameManagerLookup::QIVFind("nobody"), nullptr);
    EXPECT_TRUE(GameManagerLookup::QIVFindMany("nobody").empty());
    EXPECT_EQ(GameManagerLookup::GetSceneObjectPath(key->transform()), "A/door/key");
}

TEST_F(SceneLookupTest, InactiveObjectsAreFound) {
    b->setActive(false);
    EXPECT_EQ(GameManagerLookup::QIVFind("B"), b);
    env.world.destroy(doorA);
    EXPECT_EQ(GameManagerLookup::QIVFind("door"), doorB);  // inactive, under an inactive root
}

TEST_F(SceneLookupTest, IndexKeepsTheFirstOfTwoNamesakesAndADeadEntryIsSearchedAgain) {
    GameManagerLookup::createNameToSceneObject();
    EXPECT_EQ(GameManagerLookup::nameToSceneObject.at("door").get(), doorA);

    // The index is not rebuilt, yet the destroyed object is never answered.
    env.world.destroy(doorA);
    // Asked once before the step and once after: the object must be out of the answers as soon as
    // destroy is called, not only when a frame has passed.
    EXPECT_EQ(GameManagerLookup::QIVFind("door"), doorB);
    env.step();
    EXPECT_EQ(GameManagerLookup::QIVFind("door"), doorB);
    EXPECT_EQ(GameManagerLookup::QIVFind("key"), nullptr);  // went with its parent
}

TEST_F(SceneLookupTest, FindAllOfTypeWalksTheSameOrder) {
    // Added to doorB first and key second, so the expected order, key then doorB, comes from
    // walking the scenes and not from the order of adding.
    auto* r1 = doorB->addComponent<hm::test::Recorder>();
    auto* r2 = key->addComponent<hm::test::Recorder>();
    EXPECT_EQ(GameManagerLookup::QIVFindAllOfType<hm::test::Recorder>(),
              (std::vector<hm::test::Recorder*>{r2, r1}));
}

}  // namespace
}  // namespace game
