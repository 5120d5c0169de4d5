/*
 * Checks the game system in a world stepped by hand: fades and their callbacks, the game clock
 * under focus loss, touch controls, chapter gates, new games and the item table. One fixture
 * builds the scene and a derived one adds touch controls and hooks, so a test sets a few fields,
 * steps frames and reads the result. Much of the state is static (active instances, hooks, global
 * data tables, the preference store), which is why it is put back after use.
 */
#include "game/level/game_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller.h"
#include "engine/assets/assets.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/system_language.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_flow.h"
#include "game/level/item_system.h"
#include "game/level/level_switches.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// A scene with a game clock and a game system whose fader plays one-second fade states.
class GameSystemTest : public ::testing::Test {
  protected:
    GameSystemTest() : assets(HM_FIXTURES "/game-system") {
        env.world.addSystem<hm::anim::AnimationSystem>();
        env.world.setActiveScene(env.world.createScene("level"));
        hm::World::Construction construction(env.world);
        env.world.createObject("clock").addComponent<GameTimer>();
        hm::GameObject& fader = env.world.createObject("fader");
        auto* animator = fader.addComponent<hm::anim::Animator>();
        animator->setController(assets.load<hm::anim::Controller>("fade.controller.json"));
        system = env.world.createObject("system").addComponent<GameSystem>();
        system->ep = 1;
        system->animator = hm::Handle<hm::anim::Animator>(animator);
        pauseMenu = &env.world.createObject("pause-menu");
        pauseMenu->setActive(false);
        system->pauseMenu = pauseMenu->handle();
    }
    // Both active instances are static and outlive the fixture's world. Clearing them keeps the
    // next test from finding a handle into a world that is gone.
    ~GameSystemTest() override {
        GameSystem::insideActive = {};
        GameTimer::insideActive = {};
    }

    // Frames until the callback ran, or -1.
    int framesUntil(const bool& flag, int limit = 200) {
        // The flag is read before each step, so 0 means the callback had already run. It is taken
        // by reference because the callback changes it during a step. A callback that runs only in
        // the last allowed step still counts as -1.
        for (int i = 0; i < limit; ++i) {
            if (flag) return i;
            env.step(1, 0.01);
        }
        return -1;
    }

    hm::test::ManualWorld env;
    hm::Assets assets;
    GameSystem* system;
    hm::GameObject* pauseMenu;
};

TEST_F(GameSystemTest, FadeToClearAnswersAtThreeQuartersAndToBlackAtTheEnd) {
    env.step();
    bool clear = false, black = false;
    system->fadeToClear([&] { clear = true; });
    // The fade lasts one second, which is 100 frames of 0.01 s, so three quarters of it falls at
    // frame 75 and the end, checked below for black, at frame 100.
    EXPECT_NEAR(framesUntil(clear), 75, 2);
    system->fadeToBlack([&] { black = true; });
    EXPECT_NEAR(framesUntil(black), 100, 2);
}

TEST_F(GameSystemTest, AReplacedFadeCallsItsCallbackOnceAndTheNewOneStillRuns) {
    env.step();
    int first = 0, second = 0;
    system->fadeToBlack([&] { ++first; });
    env.step(10, 0.01);
    system->fadeToClear([&] { ++second; });
    // No frame runs between the replacing call and this check: the old callback is called from
    // inside fadeToClear. Code waiting on a fade is thus answered even when another fade cuts it
    // short after 0.1 s.
    EXPECT_EQ(first, 1);
    env.step(150, 0.01);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(GameSystemTest, FastFadeFinishesWithinAFrameOrTwo) {
    env.step();
    bool black = false;
    system->fadeToBlack([&] { black = true; }, 1000);
    EXPECT_LE(framesUntil(black), 2);
}

TEST_F(GameSystemTest, GameTimeFollowsPlayingAndFocusLossWithoutUndoingAStoppedClock) {
    env.step();
    system->playing = false;  // what the stop-time command does
    env.step(3);
    EXPECT_FALSE(GameTimer::active()->Playing());
    // Focus goes and comes back while the clock is already stopped through playing. If the return
    // simply started the clock, that stop would be lost, so the system has to go by its playing
    // field.
    env.world.applicationFocus(false);
    env.world.applicationFocus(true);
    env.step(2);
    EXPECT_FALSE(GameTimer::active()->Playing()) << "regaining focus must not restart a stopped clock";

    system->playing = true;
    env.world.applicationFocus(false);
    env.step();
    EXPECT_FALSE(GameTimer::active()->Playing());
    env.world.applicationFocus(true);
    env.step();
    EXPECT_TRUE(GameTimer::active()->Playing());

    pauseMenu->setActive(true);  // the pause menu owns the clock while it is open
    env.world.applicationFocus(false);
    env.step();
    EXPECT_TRUE(GameTimer::active()->Playing());
}

TEST_F(GameSystemTest, CameraSpeedTravelsThroughTheMessageCenter) {
    // No frame is stepped, so the speed must arrive during trigger itself. std::any keeps the
    // exact type it is given, so the f matters: a plain 2.5 would travel as a double.
    system->messageCenter().trigger(static_cast<int32_t>(GameSystem::MessageType::setCameraSpeed),
                                    std::any(2.5f));
    EXPECT_FLOAT_EQ(system->cameraSpeed, 2.5f);
}

TEST_F(GameSystemTest, OpenIfGreaterThanEpCapsTheChapterAtTheLastOne) {
    // The stored chapter 5 is held down to the last one, 3. The object asking for 3 stays open, so
    // reaching the number is enough, while the one asking for 4 closes although 5 would have
    // passed it.
    DataCenter::GlobalDataFloatTable.set("ep", 5);  // the project settings end at chapter 3
    hm::GameObject* low = &env.world.createObject("ch1");
    hm::GameObject* high = &env.world.createObject("ch4");
    hm::GameObject& holder = env.world.createObject("holder");
    holder.setActive(false);
    auto* opener = holder.addComponent<OpenIfGreaterThanEP>();
    opener->epList = {{low->handle(), 3}, {high->handle(), 4}};
    holder.setActive(true);
    EXPECT_TRUE(low->activeSelf());
    EXPECT_FALSE(high->activeSelf());
    DataCenter::GlobalDataFloatTable.clear();
}

// The touch controls of a scene: the move-pad hint, its two halves, the choice buttons and the A button.
class TouchControlsTest : public GameSystemTest {
  protected:
    TouchControlsTest() {
        hm::World::Construction construction(env.world);
        auto controller = assets.load<hm::anim::Controller>("touch.controller.json");
        joystick = env.world.createObject("joystick-hint").addComponent<hm::anim::Animator>();
        joystick->setController(controller);
        joystick->setEnabled(false);
        shine = env.world.createObject("a-shine").addComponent<hm::anim::Animator>();
        shine->setController(controller);
        hm::GameObject& pad = env.world.createObject("pad");
        left = env.world.createObject("left", &pad).addComponent<TouchAxisButton>();
        right = env.world.createObject("right", &pad).addComponent<TouchAxisButton>();
        hm::GameObject& choices = env.world.createObject("choices");
        leftChoice = env.world.createObject("left-choice", &choices).addComponent<QivUIButton>();
        rightChoice = env.world.createObject("right-choice", &choices).addComponent<QivUIButton>();
        system->joystickAnimator = hm::Handle<hm::anim::Animator>(joystick);
        system->aButtonAnimator = hm::Handle<hm::anim::Animator>(shine);
        system->buttonLeft = hm::Handle<TouchAxisButton>(left);
        system->buttonRight = hm::Handle<TouchAxisButton>(right);
        system->leftChoose = hm::Handle<QivUIButton>(leftChoice);
        system->rightChoose = hm::Handle<QivUIButton>(rightChoice);
        system->a = env.world.createObject("a").handle();
        system->escMenu = env.world.createObject("esc").handle();
        // Both hooks read the fixture's flags at each call, so a test steers the player and the
        // story by assigning moving and story between frames. They hold this fixture's pointer in
        // static storage, so the destructor must empty them.
        GameSystem::hooks().playerMovesSideways = [this] { return moving; };
        GameSystem::hooks().storyRunning = [this] { return story; };
    }
    ~TouchControlsTest() override { GameSystem::hooks() = {}; }

    hm::anim::Animator *joystick, *shine;
    TouchAxisButton *left, *right;
    QivUIButton *leftChoice, *rightChoice;
    bool moving = false, story = false;
};

TEST_F(TouchControlsTest, TheMoveHintShinesUntilTheFirstMoveOutsideAStory) {
    env.step();
    EXPECT_TRUE(joystick->enabled());
    EXPECT_EQ(joystick->currentStateName(), "control-ui-shine-double");
    EXPECT_FALSE(left->useColorFeedback);
    EXPECT_FALSE(right->useColorFeedback);

    moving = story = true;
    env.step(3);
    EXPECT_TRUE(joystick->enabled()) << "a move made during a story does not end the hint";

    // The player is still moving, so ending the story is enough: one frame later the hint is off,
    // its animator rests in the state none and both halves give colour feedback again.
    story = false;
    env.step();
    EXPECT_FALSE(joystick->enabled());
    EXPECT_EQ(joystick->currentStateName(), "none");
    EXPECT_TRUE(left->useColorFeedback);
    EXPECT_TRUE(right->useColorFeedback);
}

TEST_F(TouchControlsTest, ASceneOutsideThePlayHidesEveryTouchControl) {
    system->type_ = GameSystem::Type::intoGame;
    env.step();
    for (hm::GameObject* hidden :
         {system->escMenu.get(), &leftChoice->gameObject(), &rightChoice->gameObject(), &left->gameObject(),
          &right->gameObject(), &shine->gameObject(), system->a.get()}) {
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    }
    EXPECT_FALSE(joystick->enabled());
}

TEST_F(TouchControlsTest, TheAButtonShinesAndStopsOnlyWhileItsAnimatorIsOn) {
    env.step();
    // setAShine acts at once, with no frame between call and check. Turning the shine off also
    // switches the animator off, and from then on asking for the shine changes nothing.
    system->setAShine(true);
    EXPECT_EQ(shine->currentStateName(), "a-shine");
    system->setAShine(false);
    EXPECT_EQ(shine->currentStateName(), "none");
    EXPECT_FALSE(shine->enabled());
    system->setAShine(true);
    EXPECT_EQ(shine->currentStateName(), "none") << "a switched-off shine stays off";
}

TEST_F(TouchControlsTest, PressingAChoiceButtonReleasesItsSiblings) {
    env.step();
    // Both buttons share the parent choices, which is what makes them siblings: pressing one
    // clears pressed on the other, so the pair behaves like a single choice.
    leftChoice->press();
    EXPECT_TRUE(leftChoice->pressed);
    rightChoice->press();
    EXPECT_TRUE(rightChoice->pressed);
    EXPECT_FALSE(leftChoice->pressed);
    rightChoice->gameObject().setActive(false);
    rightChoice->gameObject().setActive(true);
    EXPECT_FALSE(rightChoice->pressed) << "being shown un-presses a button";
}

TEST_F(TouchControlsTest, MoveButtonsShowAndHideTogether) {
    hm::World::Construction construction(env.world);
    auto* leftImage = env.world.createObject("left-move").addComponent<hm::ui::UIImage>();
    auto* rightImage = env.world.createObject("right-move").addComponent<hm::ui::UIImage>();
    system->leftMoveButton = hm::Handle<hm::ui::UIImage>(leftImage);
    system->rightMoveButton = hm::Handle<hm::ui::UIImage>(rightImage);
    system->setMoveButtonVisible(false);
    EXPECT_FALSE(leftImage->enabled());
    EXPECT_FALSE(rightImage->enabled());
    system->setMoveButtonVisible(true);
    EXPECT_TRUE(leftImage->enabled());
    EXPECT_TRUE(rightImage->enabled());
}

// The store, asset root and global tables belong to the whole process, so TearDown hands them
// back. file is declared above store because store is built from it, and the process id in its
// name keeps parallel runs apart.
class GameFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f::useStore(&store);
        hm::Assets::setMainRoot(HM_FIXTURES "/game-system");
        ItemSystem::RealData = nullptr;
    }
    void TearDown() override {
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
        f::useStore(nullptr);
        std::filesystem::remove(file);
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
    }
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hm-level-" + std::to_string(::getpid()) + ".db");
    hm::platform::PrefStore store{file};
};

TEST_F(GameFlowTest, NewGameKeepsThePlayModeOnlyForARealSlot) {
    struct Case {
        int slot;
        bool modeKept;
    };
    for (Case c : {Case{3, true}, Case{-1, false}}) {
        // Both cases seed the same three values, and ini must drop the story number and the door
        // in each. The mode survives for slot 3 but not for -1, which is no real slot. Either way
        // the chapter reads back as 1.
        DataCenter::GlobalDataFloatTable.set("GameManager.mode", 1);
        DataCenter::GlobalDataFloatTable.set("story-number", 7);
        DataCenter::GlobalDataBoolTable.set("door-open", true);
        GameFlow::ini(c.slot);
        EXPECT_EQ(DataCenter::GlobalDataFloatTable.contains("GameManager.mode"), c.modeKept) << c.slot;
        EXPECT_FALSE(DataCenter::GlobalDataFloatTable.contains("story-number"));
        EXPECT_FALSE(DataCenter::GlobalDataBoolTable.contains("door-open"));
        EXPECT_EQ(GameManagerState::NowSaveBlockIndex, c.slot);
        EXPECT_EQ(SaveSystem(c.slot).LoadChapter(), 1);
    }
}

TEST_F(GameFlowTest, ItemTableKeepsTheFirstOfARepeatedId) {
    hm::test::LogCapture log;
    ItemSystem::DatabaseSetDataz();
    ASSERT_EQ(ItemSystem::Dataz.size(), 2u);
    EXPECT_EQ(ItemSystem::Dataz.at("lamp").Name, "提燈");
    EXPECT_TRUE(log.contains("物品資料庫匯入重複的ID"));
}

TEST(GameFlowRules, RealSlotIndexClampsAModeFromOutside) {
    // Two-player slots start ten further on, so index 2 is slot 2 for one player and 12 for two. A
    // mode outside the range goes to the nearer end: 5 counts as two players and gives 12, -3 as
    // one and gives 2.
    EXPECT_EQ(GameFlow::getRealIndex(GameManagerState::Mode::twoPlayer, 2), 12);
    EXPECT_EQ(GameFlow::getRealIndex(GameManagerState::Mode::onePlayer, 2), 2);
    // A damaged play mode still names a real slot instead of -1 for every tile.
    EXPECT_EQ(GameFlow::getRealIndex(5, 2), 12);
    EXPECT_EQ(GameFlow::getRealIndex(-3, 2), 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(SwitchUponModeTest, ShowsOnlyInItsModeChildrenIncluded) {
    hm::test::ManualWorld env;
    env.world.setActiveScene(env.world.createScene("level"));
    // Mode 1 is stored, so the object for mode 0 hides and the one for mode 1 stays. With
    // effectChild set, hint loses its own active flag too, which activeSelf shows; merely sitting
    // under a hidden parent would not change it.
    DataCenter::GlobalDataFloatTable.set("GameManager.mode", 1);
    hm::GameObject& solo = env.world.createObject("solo-only");
    hm::GameObject& hint = env.world.createObject("hint", &solo);
    auto* onlySolo = solo.addComponent<SwitchUponMode>();
    onlySolo->mode = 0;
    onlySolo->effectChild = true;
    hm::GameObject& duo = env.world.createObject("duo-only");
    duo.addComponent<SwitchUponMode>()->mode = 1;
    env.step(3);
    EXPECT_FALSE(solo.activeSelf());
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(duo.activeSelf());
    DataCenter::GlobalDataFloatTable.clear();
}

}  // namespace
}  // namespace game
