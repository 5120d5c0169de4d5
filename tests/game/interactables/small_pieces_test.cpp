/*
 * Checks small interactable pieces without loading a scene: the chair's arithmetic is called as
 * plain functions, while the others are built by hand in a manually stepped world. Those tests
 * call the collision or survey method directly, then step frames where the effect needs time, such
 * as giving control back. The light switch's callback and the player lists are static, so the
 * tests that fill them also empty them at the end.
 */
#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "game/interactables/chair.h"
#include "game/interactables/doors/space_wall.h"
#include "game/interactables/light_switch.h"
#include "game/interactables/mini_game_survey.h"
#include "game/interactables/survey_object.h"
#include "game/minigames/mini_game.h"
#include "game/minigames/mini_game_starter.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// The first argument is the chair's x and the second the toucher's. Only the x part of the force
// changes sign with the side; y passes through, so 5 against 6 turns (4, 1) into (-4, 1). Equal
// positions give no direction, and then y is dropped too.
TEST(Chair, IsPushedAwayFromWhoeverTouchesItAndSlowsToAStop) {
    const glm::vec2 force(4, 1);
    EXPECT_EQ(chairPush(5, 4, force), glm::vec2(4, 1)) << "touched from the left: pushed right";
    EXPECT_EQ(chairPush(5, 6, force), glm::vec2(-4, 1));
    EXPECT_EQ(chairPush(5, 5, force), glm::vec2(0, 0)) << "touched at exactly its x: not pushed";
    struct Case {
        float vx, expected;
    };
    // Friction 0.6 units/s² over a 1/60 s frame takes 0.01 off, and stops at 0 rather than going past.
    for (Case c : {Case{1, 0.99f}, Case{-1, -0.99f}, Case{0.004f, 0}, Case{-0.004f, 0}}) {
        // A speed of 0.004 is less than the 0.01 taken off, so plain subtraction would give -0.006
        // and send the chair creeping backwards.
        EXPECT_NEAR(chairSlowDown(c.vx, 0.6f, 1 / 60.0f), c.expected, 1e-6f) << c.vx;
    }
}

// The simple player touching a space wall is held for that frame only, and gets back the control it had.
TEST(SpaceWall, HoldsThePlayerForAFrameAndRestoresWhatItFound) {
    hm::test::ManualWorld w;
    hm::GameObject& figure = w.world.createObject("林安");
    auto* player = figure.addComponent<Player>();
    auto* wall = w.world.createObject("space-wall").addComponent<SpaceWall>();
    w.step();
    // The collision is filled in by hand with just the touching object, so no physics system is
    // needed.
    hm::Collision touch;
    touch.gameObject = &figure;
    struct Case {
        const char* what;
        bool before;
        int touches;
    };
    // The second case fails if the wall simply hands control back, and the third if each touch
    // stores what it finds: the second touch sees the false set by the first, and the player would
    // stay locked.
    for (Case c : {Case{"controllable", true, 1}, Case{"a story took control", false, 1},
                   Case{"two touches in one frame", true, 2}}) {
        SCOPED_TRACE(c.what);
        player->controllable = c.before;
        for (int i = 0; i < c.touches; ++i) wall->onCollisionEnter(touch);
        EXPECT_FALSE(player->controllable);
        w.step();
        EXPECT_EQ(player->controllable, c.before);
    }
}

// Each use toggles the lights; the first switches on the odd-use story, the second the even-use one, and
// the third switches on nothing more. A light that is gone is skipped.
TEST(LightSwitch, TogglesItsLightsAndWakesTheFirstAndSecondUseStoriesOnly) {
    hm::test::ManualWorld w;
    hm::GameObject& lamp = w.world.createObject("lamp");
    hm::GameObject& gone = w.world.createObject("gone");
    hm::GameObject& odd = w.world.createObject("odd-story");
    hm::GameObject& even = w.world.createObject("even-story");
    auto* light = w.world.createObject("switch").addComponent<SurveyObject_LightSwitch>();
    // The light that will be destroyed comes first in the list, so a switch that stopped at a dead
    // handle would never reach the lamp.
    light->Lightz = {hm::Handle<hm::GameObject>(&gone), hm::Handle<hm::GameObject>(&lamp)};
    light->OnceOddNumberObject = hm::Handle<hm::GameObject>(&odd);
    light->OnceDoubleNumberObject = hm::Handle<hm::GameObject>(&even);
    std::vector<std::pair<std::string, bool>> told;
    SurveyObject_LightSwitch::lightSwitched = [&](hm::GameObject& o, bool on) { told.emplace_back(o.name(), on); };
    w.step();
    w.world.destroy(&gone);
    w.step();
    // The lamp starts out active, so the first use turns it off.
    const bool lampOnAfter[] = {false, true, false};
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use + 1);
        // Both stories are put back to sleep before each use, so an active one afterwards was
        // woken by this use. On the third, both must stay asleep.
        odd.setActive(false);
        even.setActive(false);
        light->OnSurvey(nullptr);
        EXPECT_EQ(light->Times, use + 1);
        EXPECT_EQ(lamp.activeSelf(), lampOnAfter[use]);
        EXPECT_EQ(odd.activeSelf(), use == 0) << "the odd-use story wakes on the first use only";
        EXPECT_EQ(even.activeSelf(), use == 1) << "the even-use story wakes on the second use only";
        ASSERT_EQ(told.size(), static_cast<size_t>(use + 1)) << "only the lamp that is still there";
        EXPECT_EQ(told.back(), std::make_pair(std::string("lamp"), lampOnAfter[use]));
    }
    // The callback is static and holds a reference to the local list, so it must not outlive this
    // test.
    SurveyObject_LightSwitch::lightSwitched = nullptr;
}

class PretendGame : public hm::Behaviour, public MiniGame {
    HM_TYPE(PretendGame)

  public:
    // No player has index -1, so a start for player 0 can be told from no start at all.
    int startedFor = -1;
    LevelCharacter* startedBy = nullptr;
    bool ended = false;
    void startFor(int playerIndex, LevelCharacter* character) override {
        startedFor = playerIndex;
        startedBy = character;
    }
    bool isEnd() const override { return ended; }
};
HM_REGISTER(PretendGame, "TestPretendGame")

// Examining the object starts its mini-game for the character who examined it, once at a time; anything
// that is not a player starts nothing.
TEST(SurveyObjectMiniGame, StartsTheGameForWhoeverExaminedIt) {
    hm::test::ManualWorld w;
    auto* first = w.world.createObject("林安").addComponent<PlayerControl>();
    auto* second = w.world.createObject("周衡").addComponent<PlayerControl>();
    first->PlayerIndex = 0;
    second->PlayerIndex = 1;
    PlayerLists::players = {hm::Handle<LevelCharacter>(first), hm::Handle<LevelCharacter>(second)};
    hm::GameObject& box = w.world.createObject("circuit-box");
    auto* game = box.addComponent<PretendGame>();
    auto* starter = w.world.createObject("circuit-starter").addComponent<MiniGameStarter>();
    starter->game = hm::Handle<hm::GameObject>(&box);
    hm::GameObject& panel = w.world.createObject("panel");
    auto* so = panel.addComponent<SurveyObject>();
    auto* bridge = panel.addComponent<SurveyObject_MiniGame>();
    bridge->starter = hm::Handle<MiniGameStarter>(starter);
    w.step();
    EXPECT_EQ(so->ShowEBoxText, "USE");

    bridge->OnSurvey(game);
    EXPECT_FALSE(starter->running()) << "not a player";
    // The player with index 1 goes first, so a start that always used index 0 would be noticed.
    // When the other player tries below, the recorded index would change from 1 to 0 if the game
    // were started again.
    bridge->OnSurvey(second);
    ASSERT_TRUE(starter->running());
    EXPECT_EQ(game->startedFor, 1);
    EXPECT_EQ(game->startedBy, second);
    EXPECT_FALSE(second->Controllable) << "held still while it plays";
    bridge->OnSurvey(first);
    EXPECT_EQ(game->startedFor, 1) << "a running game is not started again";

    game->ended = true;
    // The end is noticed while frames run, not at the moment the flag is set, so the starter gets
    // 90 frames to finish and return control.
    w.step(90);
    EXPECT_FALSE(starter->running());
    EXPECT_TRUE(second->Controllable);
    PlayerLists::clearPlayers();
}

}  // namespace
}  // namespace game
