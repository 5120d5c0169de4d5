// The boiler's pressure valve in the boiler-works level: the timing bar won, lost by time and by a press
// outside the green, with its outcome reported once and the level given back.
#include "game/minigames/qte/qte_game.h"
#include "engine/ui/canvas.h"
#include "game/minigames/mini_game_starter.h"
#include "tests/game/minigames/minigame_world.h"

namespace game::test {
namespace {

// Starts the valve in its level, presses j according to whether On is true, and checks the
// callbacks, the stored flag and the state of the level. Playing turns false at the press or at
// the time limit, but the outcome is reported later, when the end animation has run, so the tests
// wait for isEnd before they count wins and losses. Most tests start the valve directly, and the
// last one goes through the trigger in the room.
class QTEGameTest : public MiniGameWorld {
  protected:
    void SetUp() override {
        MiniGameWorld::SetUp();
        loadLevel("boiler-works");
        valve = on<QTEGame>("壓力閥");
        ASSERT_NE(valve, nullptr);
        valve->OnWin = [&] { ++wins; };
        valve->OnLose = [&] { ++losses; };
        player()->Controllable = false;
    }
    void start() {
        valve->startFor(0, player());
        step();
    }
    void waitOutcome() {
        ASSERT_GE(stepUntil([&] { return valve->isEnd(); }, 600), 0);
    }
    // Reads the entry without checking that it exists, so call it after waitOutcome().
    bool result() const { return *DataCenter::GlobalDataBoolTable.find("壓力閥-轉緊了"); }

    QTEGame* valve = nullptr;
    int wins = 0, losses = 0;
};

TEST_F(QTEGameTest, PressingOverTheGreenWinsOnceAndGivesTheLevelBack) {
    start();
    EXPECT_EQ(manager()->aState, GameManager::State::QTE);
    EXPECT_EQ(GameSystem::active()->pauseCount(GameSystem::PauseReason::miniGame), 1);
    const float x0 = valve->Bar->getComponent<hm::ui::UIRect>()->anchoredPosition.x;
    // On is true while the needle is over the green, so a press right after this wins.
    ASSERT_GE(stepUntil([&] { return valve->On; }, 400), 0);
    EXPECT_NE(valve->Bar->getComponent<hm::ui::UIRect>()->anchoredPosition.x, x0) << "the needle swings";
    EXPECT_TRUE(valve->J->activeSelf());
    tap("j");
    EXPECT_FALSE(valve->Playing);
    EXPECT_FALSE(valve->J->activeSelf());
    EXPECT_EQ(valve->GreenArea->currentStateName(), "green");
    waitOutcome();
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(result());
    EXPECT_EQ(manager()->aState, GameManager::State::GameWorld);
    EXPECT_EQ(GameSystem::active()->pauseCount(GameSystem::PauseReason::miniGame), 0);
    // Sends the animation's end event again by hand; the outcome has been reported, so the count
    // must stay at 1.
    valve->AnimatorOnWin();
    EXPECT_EQ(wins, 1) << "a second end event changes nothing";
}

TEST_F(QTEGameTest, PressingOutsideTheGreenLosesAtOnce) {
    start();
    // Makes sure the needle is off the green, so that the press is a miss wherever the swing
    // began.
    ASSERT_GE(stepUntil([&] { return !valve->On; }, 10), 0);
    tap("j");
    EXPECT_FALSE(valve->Playing);
    EXPECT_EQ(valve->RedArea->currentStateName(), "red");
    waitOutcome();
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(result());
}

TEST_F(QTEGameTest, RunningOutOfTimeLosesAndALatePressCannotTurnItIntoAWin) {
    start();
    const int frames = stepUntil([&] { return !valve->Playing; }, 600);
    // At 60 frames a second the limit comes to 360 frames, with 3 to spare on either side.
    EXPECT_NEAR(frames, 6 * 60, 3) << "the limit is six seconds";
    tap("j");
    valve->On = true;  // even with the stopped needle over the green
    tap("j");
    EXPECT_NE(valve->GreenArea->currentStateName(), "green");
    waitOutcome();
    // Goes on past the end to give a second, late outcome time to show up in the counts.
    step(80);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(result());
}

TEST_F(QTEGameTest, WithoutATimeLimitItWaitsAndAMenuStopsItsClock) {
    valve->NoTimeLimit = true;
    start();
    // 480 frames, well past the 360 at which a limited game would be lost.
    step(8 * 60);
    EXPECT_TRUE(valve->Playing);
    valve->NoTimeLimit = false;
    // The clock starts from zero, so the time already spent cannot end the game when the limit
    // comes back.
    valve->LoseTimer = 0;
    hm::GameObject& menu = w.world.createObject("Settings");
    ModalMenu::setOpen(menu, true);
    // Seven seconds would exceed the limit if the clock ran behind the menu. The same seven with
    // the menu closed do end the game.
    step(7 * 60);
    EXPECT_TRUE(valve->Playing) << "no time passes behind a menu";
    ModalMenu::setOpen(menu, false);
    step(7 * 60);
    EXPECT_FALSE(valve->Playing);
}

TEST_F(QTEGameTest, TheValveIsTurnedFromTheBoilerRoomAndItsStoryStopsTheSteam) {
    // SetUp took control away, but the trigger is used here as a player would use it, so control
    // is given back first.
    player()->Controllable = true;
    player()->transform().setPosition({7.4f, 34.0f / 32.0f + 0.02f, 0});
    step(10);
    MiniGameStarter* starter = on<MiniGameStarter>("壓力閥-觸發");
    tap("e");
    ASSERT_TRUE(starter->running());
    EXPECT_FALSE(player()->Controllable);
    ASSERT_GE(stepUntil([&] { return valve->On; }, 400), 0);
    tap("j");
    // The starter runs until the valve has ended, and only then is the valve hidden and its story
    // played.
    ASSERT_GE(stepUntil([&] { return !starter->running(); }, 400), 0);
    EXPECT_FALSE(valve->gameObject().activeSelf());
    talkThrough();
    EXPECT_FALSE(GameManagerLookup::QIVFind("蒸汽")->activeSelf());
    EXPECT_TRUE(player()->Controllable);
}

}  // namespace
}  // namespace game::test
