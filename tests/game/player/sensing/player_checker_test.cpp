#include "game/player/sensing/player_checker.h"

#include "engine/physics/collider.h"
#include "tests/game/player/level_fixture.h"

// An area that lists characters, in the two-player boiler room, whose characters carry a shot area
// reaching 9 units ahead of them.
namespace game::test {
namespace {

class PlayerCheckerArea : public LevelWorld {};

TEST_F(PlayerCheckerArea, CountsACharactersBodyNotTheAreasItCarries) {
    load("boiler-room-two");
    ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 300), 0);
    hm::GameObject& gate = w.world.createObject("gate");
    gate.setLayer(22);
    gate.transform().setPosition({8.0f, kCorridor, 0});
    auto* box = gate.addComponent<hm::BoxCollider>();
    box->isTrigger = true;
    box->setSize({1.0f, 1.6f});
    auto* area = gate.addComponent<PlayerChecker>();
    placeAt(3.0f, kCorridor);
    EXPECT_TRUE(area->GetLivePlayerzOnce().empty()) << "her shot area reaches the gate, she does not";
    placeAt(8.0f, kCorridor);
    ASSERT_EQ(area->GetLivePlayerzOnce().size(), 1u);
    EXPECT_EQ(area->GetLivePlayerzOnce()[0], player());
    placeAt(2.0f, kCorridor);
    EXPECT_TRUE(area->GetLivePlayerzOnce().empty()) << "she left, though her shot area is still inside";
}

}  // namespace
}  // namespace game::test
