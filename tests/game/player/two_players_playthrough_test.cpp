// The two-player boiler-room level played headless with scripted input on both keyboard mappings and
// then on two game controllers.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "game/player/life.h"
#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// A file that cannot be opened yields an empty string, not an error, so a wrong name shows up only
// as a script without input.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(HM_FIXTURES) + "/player/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LevelWorld, TwoPlayersPlayTheBoilerRoomOnOneKeyboardAndOnTwoPads) {
    hm::test::LogCapture log;
    load("boiler-room-two");
    PlayerControl* lin = nullptr;
    PlayerControl* zhou = nullptr;
    // The predicate fetches both pointers anew on every try, so once this assertion passes they
    // are set and both players accept input. A negative result means 200 steps were not enough.
    ASSERT_GE(stepUntil(
                  [&] {
                      lin = PlayerControl::at(0);
                      zhou = PlayerControl::at(1);
                      return lin && zhou && lin->Controllable && zhou->Controllable;
                  },
                  200),
              0);
    Life* mannequin = w.world.find("Mannequin")->getComponent<Life>();
    play(readFixture("two-players-playthrough.txt"));
    // Both starts are read before the first step below, so the distances are measured from where
    // the level placed the players.
    const float linStart = lin->transform().position().x, zhouStart = zhou->transform().position().x;
    // Filled by the check at frame 280 and read by those at 336 and 395, so these three must run
    // in that order.
    float zhouBeforePad = 0;

    // Keyed by the frame at which the check is due. The map iterates in ascending order, which the
    // stepping loop relies on, and it holds one check per frame: a second entry with the same key
    // would be dropped silently.
    std::map<int, std::pair<const char*, std::function<void()>>> checks = {
        {41,
         {"周衡 ran right on the arrows, 林安 stayed",
          [&] {
              // 40 steps of 2.6 / 60 make about 1.73 units to the right.
              EXPECT_NEAR(zhou->transform().position().x - zhouStart, 40 * 2.6f / 60, 0.1f);
              EXPECT_FLOAT_EQ(lin->transform().position().x, linStart);
          }}},
        {56,
         {"林安 jumped",
          [&] {
              EXPECT_GT(lin->velocity().y, 0);
              EXPECT_EQ(lin->separateMode, PlayerControl::SeparateMode::none);
              EXPECT_EQ(PlayerControl::playersWithSeperate().size(), 2u);
          }}},
        {100,
         {"周衡's shot hit the mannequin",
          [&] {
              EXPECT_TRUE(zhou->AimMode);
              EXPECT_EQ(zhou->HitName, "Mannequin");
              // Each player has a separate clip: his stands at 5 after the shot while hers still
              // holds 6.
              EXPECT_EQ(zhou->clipManager.EquipClip.V(), 5);
              EXPECT_EQ(lin->clipManager.EquipClip.V(), 6);
              EXPECT_EQ(mannequin->HP.V(), 4);
          }}},
        {280,
         {"林安's blow struck it",
          [&] {
              EXPECT_NEAR(lin->transform().position().x, 6.7f, 0.15f) << "she stopped against it";
              EXPECT_TRUE(lin->isAttackEffect);
              // One less than the 4 left by the shot at frame 100, so the blow took exactly one
              // point.
              EXPECT_EQ(mannequin->HP.V(), 3);
              zhouBeforePad = zhou->transform().position().x;
          }}},
        {336,
         {"the second pad walked 周衡 back",
          [&] {
              EXPECT_TRUE(input->connected(1) && input->connected(2));
              // He walks left here, so the earlier position minus the present one is positive: 30
              // * 2.6 / 60 = 1.3 units.
              EXPECT_NEAR(zhouBeforePad - zhou->transform().position().x, 30 * 2.6f / 60, 0.15f);
          }}},
        {345,
         {"the first pad's A made 林安 jump, not 周衡",
          [&] {
              EXPECT_GT(lin->velocity().y, 0);
              EXPECT_EQ(zhou->velocity().y, 0);
          }}},
        {395,
         {"without his pad 周衡 went on with the arrows",
          [&] {
              EXPECT_TRUE(log.contains("玩家2的手把2已拔除，改用鍵盤"));
              EXPECT_FALSE(input->connected(2));
              // The 1.3 units walked on the pad are taken off first; the remaining 20 * 2.6 / 60,
              // about 0.87, must come from the arrow keys.
              EXPECT_NEAR(zhouBeforePad - 30 * 2.6f / 60 - zhou->transform().position().x, 20 * 2.6f / 60,
                          0.15f);
          }}},
    };
    int frame = 0;
    for (const auto& [due, check] : checks) {
        // The keys are absolute frames but step counts from the present one: 41 steps first, then
        // 56 - 41 = 15, then 44.
        step(due - frame);
        frame = due;
        SCOPED_TRACE(check.first);
        check.second();
    }
}

TEST_F(LevelWorld, InSplitScreenEachPlayerAimsAndShootsWithHisOwnKeys) {
    load("east-wing-together");
    PlayerControl* lin = nullptr;
    PlayerControl* zhou = nullptr;
    ASSERT_GE(stepUntil(
                  [&] {
                      lin = PlayerControl::at(0);
                      zhou = PlayerControl::at(1);
                      return lin && zhou && lin->Controllable && zhou->Controllable;
                  },
                  200),
              0);
    Life* mannequin = w.world.find("Mannequin")->getComponent<Life>();
    play("0 tap [3]\n10 tap [2]\n20 tap k\n50 tap j\n");
    // The last tap is due at frame 50, so 80 steps leave about 30 for its shot to land.
    step(80);
    EXPECT_EQ(zhou->HitName, "Mannequin");
    EXPECT_EQ(lin->HitName, "Mannequin");
    // Two hits, one from each player: in the playthrough above a single shot left the mannequin at
    // 4.
    EXPECT_EQ(mannequin->HP.V(), 3);
    EXPECT_EQ(zhou->clipManager.EquipClip.V(), 5);
    EXPECT_EQ(lin->clipManager.EquipClip.V(), 5);
}

}  // namespace
}  // namespace game::test
