// The dog 小灰 and a figure with NPCBasic in the real story scene of the nurses' station.
#include "game/player/companions/lucy.h"
#include "game/player/companions/npc_basic.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/simple_player.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

class Companions : public LevelWorld {
  protected:
    void SetUp() override {
        LevelWorld::SetUp();
        load("nurses-station-meeting");
        step(2);
        ASSERT_NE(Lucy::active(), nullptr);
    }
    Lucy& dog() { return *Lucy::active(); }
    Player& lin() { return *Player::active(); }
    NPCBasic& zhou() { return *w.world.find("周衡")->getComponent<NPCBasic>(); }
    float x(const hm::Behaviour& b) { return b.transform().position().x; }
};

TEST_F(Companions, TheDogFollowsAtThePlayersSpeedAndStandsWithinOneUnit) {
    float start = x(dog());
    hold("d");
    step(120);
    release("d");
    // 林安 walked 2 s at 1.6; the dog set off once she was more than 1 unit ahead, at the same speed.
    EXPECT_NEAR(x(lin()) - start, 0.9f + 3.2f, 0.1f);
    EXPECT_TRUE(dog().moving);
    EXPECT_EQ(dog().transform().localScale().x, 1);
    step(60);
    EXPECT_FALSE(dog().moving);
    EXPECT_NEAR(x(lin()) - x(dog()), 1.0f, 0.03f);
    // Walking back past her turns her round.
    hold("a");
    step(150);
    release("a");
    EXPECT_EQ(dog().transform().localScale().x, -1);
}

TEST_F(Companions, ThroughADoorTheDogIsAtThePlayersSideOnTheNextStep) {
    hm::GameObject& room = w.world.createObject("另一個房間");
    SmallScene* other = room.addComponent<SmallScene>();
    lin().gameObject().setParent(&room);
    lin().setMemberRoom(other);
    lin().transform().setPosition({3, -2.45f, 0});
    step();
    EXPECT_EQ(dog().inSmallScene.get(), other);
    EXPECT_EQ(dog().gameObject().parent(), &room);
    EXPECT_EQ(x(dog()), 3);
}

TEST_F(Companions, SentToAPlaceTheDogCallsBackOnEveryStepThereUntilStopped) {
    int calls = 0;
    dog().Target = hm::Handle<hm::GameObject>(w.world.find("櫃台下"));
    dog().mode = Lucy::Mode::target;
    dog().onMoveToTargetOnce = [&] { ++calls; };
    ASSERT_GE(stepUntil([&] { return calls > 0; }, 400), 0);
    EXPECT_EQ(x(dog()), 2.9f) << "she stands exactly at the place";
    step(3);
    EXPECT_EQ(calls, 4);
    dog().mode = Lucy::Mode::stop;
    step(3);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(dog().moving);
}

TEST_F(Companions, AFigureWalksToItsTargetInXAndYAndAnsweredOnceOnArrival) {
    // With no target of its own it is at its target: standing, and the callback runs once.
    int arrived = 0;
    zhou().onArrived([&] { ++arrived; });
    step(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(zhou().onArrived());
    // A target drawn in front (z 1) is reached all the same.
    zhou().moveTarget = hm::Handle<hm::GameObject>(w.world.find("櫃台前"));
    zhou().onArrived([&] { ++arrived; });
    step(60);
    EXPECT_FALSE(zhou().isArrivedTarget());
    EXPECT_EQ(zhou().transform().localScale().x, -1) << "walking left";
    ASSERT_GE(stepUntil([&] { return zhou().isArrivedTarget(); }, 400), 0);
    step();
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(zhou().transform().position().z, 0);
    // Switched off, a figure stays where it is.
    zhou().setEnabled(false);
    zhou().moveTarget = hm::Handle<hm::GameObject>(w.world.find("櫃台下"));
    step(30);
    EXPECT_EQ(x(zhou()), 1.6f);
    zhou().setEnabled(true);
    zhou().testReset();
    EXPECT_EQ(x(zhou()), 6.2f);
}

}  // namespace
}  // namespace game::test
