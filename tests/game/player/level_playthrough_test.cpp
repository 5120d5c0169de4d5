/*
 * Runs a whole level from one input script and looks at the game at chosen frames. The script
 * starts once the opening has given control, so frame numbers count from there. The checks sit in
 * a map ordered by frame, and the loop steps just the difference from one to the next; all of them
 * share a single run, so a change in movement early on shifts everything after it. At the end the
 * captured log tells how often a save was loaded.
 */
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/game/player/level_fixture.h"

namespace game::test {
namespace {

// A file that can't be opened gives an empty string and no error; the script would then press
// nothing and the position checks would fail.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(HM_FIXTURES) + "/player/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing object is reported far to the left at -100, so a check such as x > 17.5 fails instead
// of reading through a null pointer.
glm::vec3 at(hm::GameObject* object) {
    return object ? object->transform().position() : glm::vec3(-100.0f);
}

// The level played with the input script: checks at named frames of the script.
TEST_F(LevelWorld, PlaysThroughTheBoilerRoomLevel) {
    // Capturing begins before the level loads, so the count at the end covers the whole run.
    hm::test::LogCapture log;
    load("player-level");
    ASSERT_EQ(stepUntil([&] { return player() && player()->Controllable; }, 200) >= 0, true)
        << "the opening ended and gave control";
    play(readFixture("level-playthrough.txt"));
    // Feet heights of the three floors: corridor 6.65625, boiler floor 1.0625, catwalk 2.3625.
    const float corridor = 5.625f + 33.0f / 32.0f, boiler = 34.0f / 32.0f, catwalk = boiler + 1.3f;

    struct Check {
        const char* name;
        std::function<void(PlayerControl&)> expect;
    };
    std::map<int, Check> checks = {
        {150,
         {"running along the corridor",
          [&](PlayerControl& p) {
              // From x = 2 at 2.6 units a second, 149 moving frames of 1/60 s give about 8.46. The
              // tolerance of 0.15 is worth between three and four frames of running.
              EXPECT_NEAR(p.transform().position().x, 2 + 149 * 2.6f / 60, 0.15f);
              EXPECT_NEAR(p.transform().position().y, corridor, 0.03f);
              EXPECT_TRUE(p.aThreePartAniamtorController.CheckFullState("run"));
          }}},
        {380, {"crate pushed", [&](PlayerControl&) { EXPECT_GT(at(w.world.find("Crate")).x, 17.5f); }}},
        {700,
         {"down the ladder under the hatch",
          [&](PlayerControl& p) {
              EXPECT_NEAR(p.transform().position().y, boiler, 0.03f);
              EXPECT_NEAR(p.transform().position().x, 11, 0.3f);
          }}},
        {800,
         {"on the catwalk",
          [&](PlayerControl& p) {
              EXPECT_NEAR(p.transform().position().y, catwalk, 0.03f);
              EXPECT_TRUE(p.OnTheGround);
          }}},
        {870,
         {"dropped through the catwalk",
          [&](PlayerControl& p) {
              EXPECT_NEAR(p.transform().position().y, boiler, 0.03f);
              // OnTheGround refers to a Ground platform underfoot, such as the catwalk or the
              // hatch, and stays empty on the boiler floor.
              EXPECT_FALSE(p.OnTheGround);
          }}},
        {1050,
         {"climbing",
          [&](PlayerControl& p) {
              EXPECT_EQ(p.aState, PlayerState::Climb);
              // On the ladder x is held at 11 to within 0.001, where the check at frame 700, after
              // the way down, allows 0.3.
              EXPECT_NEAR(p.transform().position().x, 11, 0.001f);
              EXPECT_GT(p.transform().position().y, boiler + 1);
          }}},
        {1120,
         {"off the top of the ladder onto the hatch",
          [&](PlayerControl& p) {
              EXPECT_EQ(p.aState, PlayerState::Normal);
              EXPECT_NEAR(p.transform().position().y, corridor, 0.03f);
              EXPECT_TRUE(p.OnTheGround);
              EXPECT_TRUE(p.aThreePartAniamtorController.CheckFullState("stand"));
          }}},
        {1310,
         {"back down the ladder",
          [&](PlayerControl& p) {
              EXPECT_EQ(p.aState, PlayerState::Normal);
              EXPECT_NEAR(p.transform().position().y, boiler, 0.03f);
          }}},
        {1370,
         {"burnt and thrown back",
          [&](PlayerControl& p) {
              // One point below the full 5, with room above for slow regeneration.
              EXPECT_GT(p.HP.V(), 3.9f);
              EXPECT_LT(p.HP.V(), 4.2f);
              EXPECT_LT(p.transform().position().x, 11.8f);
          }}},
        {1580,
         {"down in the drop",
          [&](PlayerControl& p) {
              EXPECT_LT(p.HP.V(), 0.2f) << "it hit 0 and regenerates slowly while down";
              EXPECT_EQ(p.aState, PlayerState::Lying);
              EXPECT_EQ(manager()->aState, GameManager::State::intoDie);
          }}},
        {1770,
         {"the die screen",
          [&](PlayerControl& p) {
              EXPECT_EQ(p.aState, PlayerState::died);
              EXPECT_EQ(manager()->aState, GameManager::State::GameDie);
              EXPECT_TRUE(w.world.find("DieCanvas"));
          }}},
        {1870,
         {"continued from the autosave",
          [&](PlayerControl& p) {
              EXPECT_NEAR(p.transform().position().x, 2, 0.01f);
              EXPECT_EQ(p.HP.V(), 5);
              EXPECT_NE(manager()->aState, GameManager::State::GameDie);
          }}},
    };
    int frame = 0;
    for (const auto& [due, check] : checks) {
        // For example, after the check at 150 the one at 380 takes 230 steps. This relies on the
        // map handing out its keys in ascending order.
        step(due - frame);
        frame = due;
        SCOPED_TRACE(check.name);
        // The player is fetched anew for each check, because the continue loads the level again
        // and a pointer kept from before could be stale.
        PlayerControl* p = player();
        ASSERT_NE(p, nullptr);
        check.expect(*p);
    }
    // Two more seconds of play give a second, late load the time to show up in the log.
    step(120);
    int loads = 0;
    for (const std::string& line : log.lines()) loads += line.find("- Load OK!") != std::string::npos;
    EXPECT_EQ(loads, 1) << "one continue, one load";
}

}  // namespace
}  // namespace game::test
