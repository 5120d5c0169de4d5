// The separation level played headless with scripted input: calling the other self up, the swaps,
// a blow of the other self, and the recall.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "game/player/life.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// One run of the script carries all the checks, so each entry of the map builds on the key presses
// before it. Frames count from the moment the script starts, after the opening has given control.
TEST_F(LevelWorld, SeparationIsCalledUpSwappedAndRecalledWithScriptedInput) {
    std::vector<bool> cameraOnClone;
    // The hook is shared by all players and outlives this test, while the replacement writes to a
    // local vector; the old one is therefore kept and put back on the last line.
    auto savedHook = PlayerControl::separationHooks().cameraFollow;
    PlayerControl::separationHooks().cameraFollow = [&](PlayerControl&, PlayerControl& target) {
        cameraOnClone.push_back(target.IsSeparate);
    };
    load("boiler-room-separation");
    ASSERT_GE(stepUntil([&] { return player() && player()->Controllable; }, 200), 0);
    std::ifstream in(std::string(HM_FIXTURES) + "/player/separation-playthrough.txt");
    std::stringstream text;
    text << in.rdbuf();
    play(text.str());
    // The body stays the same object throughout, so one reference serves for the whole run. The
    // clone comes and goes, so it is asked for each time and is null before the call and after the
    // recall.
    PlayerControl& body = *player();
    const float bodyX = body.transform().position().x;
    auto clone = [&] { return body.separatePlayerControl.get(); };
    Life* mannequin = w.world.find("Mannequin")->getComponent<Life>();

    std::map<int, std::pair<const char*, std::function<void()>>> checks = {
        {30,
         {"calling",
          [&] {
              EXPECT_EQ(body.separateMode, PlayerControl::SeparateMode::becoming);
              EXPECT_EQ(clone(), nullptr);
          }}},
        {72,
         {"the other self stands there",
          [&] {
              ASSERT_NE(clone(), nullptr);
              EXPECT_EQ(body.separateMode, PlayerControl::SeparateMode::separate);
              EXPECT_TRUE(clone()->Controllable);
          }}},
        {118,
         {"it ran, the body stayed",
          [&] {
              // The same keys drive whoever has control: the clone has moved at least 1.5 units
              // while the body has not moved at all.
              EXPECT_GT(clone()->transform().position().x, bodyX + 1.5f);
              EXPECT_FLOAT_EQ(body.transform().position().x, bodyX);
          }}},
        {130,
         {"a tap: the body has control",
          [&] {
              EXPECT_TRUE(body.Controllable);
              EXPECT_FALSE(clone()->Controllable);
          }}},
        {145,
         {"a tap: the other self again",
          [&] {
              EXPECT_FALSE(body.Controllable);
              EXPECT_TRUE(clone()->Controllable);
          }}},
        {280, {"its blow struck the mannequin", [&] { EXPECT_EQ(mannequin->HP.V(), 4); }}},
        {320,
         {"held: the recall",
          [&] {
              ASSERT_NE(clone(), nullptr);
              // The clone still exists while it plays the recall pose; it is gone by the check at
              // 380.
              EXPECT_TRUE(clone()->aThreePartAniamtorController.CheckFullState("call-in"));
          }}},
        {380,
         {"recalled",
          [&] {
              EXPECT_EQ(clone(), nullptr);
              EXPECT_EQ(body.separateMode, PlayerControl::SeparateMode::none);
              EXPECT_TRUE(body.Controllable);
              EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 1u);
          }}},
    };
    int frame = 0;
    for (const auto& [due, check] : checks) {
        // Steps just the distance to the next check, such as 42 frames from 30 to 72.
        step(due - frame);
        frame = due;
        SCOPED_TRACE(check.first);
        check.second();
    }
    // One entry for each time the camera was given a target: the call, the tap to the body, the
    // tap back, and the recall. A repeated or missing call would change the length.
    EXPECT_EQ(cameraOnClone, (std::vector<bool>{true, false, true, false}));
    PlayerControl::separationHooks().cameraFollow = savedHook;
}

}  // namespace
}  // namespace game::test
