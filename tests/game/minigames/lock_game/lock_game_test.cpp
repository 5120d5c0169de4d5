// The boiler-room door's lock in the boiler-works level, frame by frame: its rules as the player meets
// them, its faults mended, and the solver's keys opening every lock the game ships.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/minigames/lock_game/lock_game.h"
#include "game/minigames/mini_game_starter.h"
#include "game/story/story_text_resource.h"
#include "tests/game/minigames/minigame_world.h"

namespace game::test {
namespace {

// Drives the shipped lock in a loaded level with key taps and frame steps, then reads back the
// lock's own fields and the objects it shows. SetUp finds the lock, and openWith swaps in chosen
// pin types and picks, starts the lock and steps one frame, so a test begins from a known layout.
// The lock ignores keys while its pins sink, so the helpers wait on its moving and upMoving flags
// before they go on. The last two tests go wider: one through the door's story, one through the
// scene and template files that hold a lock.
class LockGameTest : public MiniGameWorld {
  protected:
    void SetUp() override {
        MiniGameWorld::SetUp();
        loadLevel("boiler-works");
        lock = on<LockGame>("鍋爐房門鎖");
        ASSERT_NE(lock, nullptr);
    }

    // Opens the shipped lock with other pin types and picks, the player held still.
    void openWith(std::vector<int> types, std::vector<std::vector<int>> picks) {
        // The keys a, d and e also walk and examine, so without this the taps meant for the lock
        // would reach the player too.
        player()->Controllable = false;
        lock->wantTeamType = std::move(types);
        // Only the picks given are replaced. The index is not checked, so the list must not be
        // longer than toolLib.
        for (size_t i = 0; i < picks.size(); ++i) lock->toolLib[i].effectIndex = picks[i];
        lock->startFor(0, nullptr);
        step();
    }
    void push() { tap("e"); }
    int pin(int i) const { return lock->teams[static_cast<size_t>(i)].height; }
    bool set(int i) const { return lock->teams[static_cast<size_t>(i)].isLocked; }
    // Reads the object the player sees, while set() reads the rule's flag; tests ask for both to
    // show that they agree.
    bool markerShown(int i) const { return lock->teams[static_cast<size_t>(i)].locked->activeSelf(); }
    int pick(int i) const { return lock->toolLib[static_cast<size_t>(i)].height; }
    // The lower part follows the pin's height all the way down, while the upper part read by
    // driverY stays up as long as the pin is set.
    float keyY(int i) const {
        return lock->teams[static_cast<size_t>(i)].down->getComponent<hm::ui::UIRect>()->anchoredPosition.y;
    }
    float driverY(int i) const {
        return lock->teams[static_cast<size_t>(i)].up->getComponent<hm::ui::UIRect>()->anchoredPosition.y;
    }
    void waitForRest() {
        // After a push upMoving is true while the pick rests, then moving is true while the pins
        // sink, so waiting for one flag alone could return in the other phase. A failed assertion
        // here leaves only this helper, not the test that called it.
        ASSERT_GE(stepUntil([&] { return !lock->moving && !lock->upMoving; }, 400), 0);
    }

    // Plays the solver's keys as a player would: each key once the lock takes keys again.
    void playKeys(const std::vector<lock::LockKey>& keys) {
        for (lock::LockKey key : keys) {
            // Waits for the sink but not for the rest before it. Two pushes in a row must reach 4
            // and then 6, and letting the rest run out between them would drop the pick back to 2.
            ASSERT_GE(stepUntil([&] { return !lock->moving; }, 400), 0);
            switch (key) {
                case lock::LockKey::Left:
                    tap("a");
                    break;
                case lock::LockKey::Right:
                    tap("d");
                    break;
                case lock::LockKey::Push:
                    tap("e");
                    break;
                case lock::LockKey::Wait:
                    // Wait has no key of its own: the solver counts on the pick dropping by
                    // itself, so the frames just have to pass.
                    waitForRest();
                    break;
            }
        }
    }

    // Points into the loaded scene and is not owned here, so a test that loads another scene has
    // to look it up again.
    LockGame* lock = nullptr;
};

TEST_F(LockGameTest, APushLiftsThePickTwoAtATimeUpToTheTop) {
    openWith({0, 0, 0, 0, 0}, {{0}, {1}, {2}});
    std::vector<int> picks{pick(0)}, pins{pin(0)};
    for (int i = 0; i < 4; ++i) {
        push();
        picks.push_back(pick(0));
        pins.push_back(pin(0));
    }
    // The pick starts at 2 and gains 2 a push: 4, 6, then 8 is cut to the top at 7, where a
    // further push leaves it. The pin over it has the same heights.
    EXPECT_EQ(picks, (std::vector<int>{2, 4, 6, 7, 7}));
    EXPECT_EQ(pins, (std::vector<int>{2, 4, 6, 7, 7}));
}

TEST_F(LockGameTest, OnePushSetsAFourPinAndASecondBeforeTheSinkUnsetsIt) {
    // Type 0 sets at height 4, which the first push reaches from 2. The second push comes within
    // the rest, so it goes on from 4 to 6 and past the setting height.
    openWith({0, 0, 0, 0, 0}, {{0}, {1}, {2}});
    push();
    EXPECT_TRUE(set(0));
    EXPECT_TRUE(markerShown(0));
    EXPECT_TRUE(lock->upMoving) << "the pick rests before it drops";
    push();
    EXPECT_EQ(pin(0), 6);
    EXPECT_FALSE(set(0));
    EXPECT_FALSE(markerShown(0));
}

TEST_F(LockGameTest, ASetPinSinksWithoutItsUpperPartAndAPushBackKeepsItSet) {
    // Type 1 sets at 6, so it takes two pushes: 2 to 4, then 4 to 6.
    openWith({1, 0, 0, 0, 0}, {{0}, {1}, {2}});
    push();
    push();
    ASSERT_TRUE(set(0));
    const float caught = driverY(0);
    ASSERT_GE(stepUntil([&] { return lock->moving; }, 100), 30) << "the rest time passes first";
    std::vector<int> heights;
    while (lock->moving) {
        // A height can last several frames, so only changes are kept and the list does not depend
        // on the pace of the sink. It begins at 5 because the first drop from 6 has been made by
        // the time moving is seen.
        if (heights.empty() || heights.back() != pin(0)) heights.push_back(pin(0));
        EXPECT_TRUE(set(0));
        EXPECT_TRUE(markerShown(0));
        EXPECT_EQ(driverY(0), caught) << "the upper part stays caught";
        step();
    }
    EXPECT_EQ(heights, (std::vector<int>{5, 4, 3, 2}));
    EXPECT_LT(keyY(0), caught - 40) << "the lower part sank with the pin";
    // The pin climbs from 2 through 4 to 6 again. It was never unset, so meeting its upper part at
    // 6 must not count as lifting it too far.
    push();
    push();
    EXPECT_EQ(pin(0), 6);
    EXPECT_TRUE(set(0));
}

TEST_F(LockGameTest, SteppingWrapsStartsASinkAndCancelsTheRest) {
    openWith({0, 0, 0, 0, 0}, {{0}, {1}, {2}});
    push();
    ASSERT_TRUE(lock->upMoving);
    // Pressed during the rest after a push: the step hides the old pick and starts the sink at
    // once instead of letting the rest run out.
    tap("a");
    EXPECT_EQ(lock->nowWantToolIndex, 2) << "left of the first pick is the last";
    EXPECT_FALSE(lock->upMoving);
    EXPECT_TRUE(lock->moving);
    EXPECT_FALSE(lock->toolLib[0].tool->activeSelf());
    EXPECT_TRUE(lock->toolLib[2].tool->activeSelf());
    // While the pins sink every key is ignored.
    const int index = lock->nowWantToolIndex;
    tap("d");
    tap("e");
    EXPECT_EQ(lock->nowWantToolIndex, index);
    // The push was dropped and not saved up, or the new pick would stand at 4.
    EXPECT_EQ(pick(2), lock::kRestHeight);
    waitForRest();
    // A pin over the shown pick comes to rest on it at 2, while a pin whose pick is hidden falls
    // to 0.
    EXPECT_EQ(pin(2), lock::kRestHeight);
    EXPECT_EQ(pin(0), 0);
    tap("d");
    EXPECT_EQ(lock->nowWantToolIndex, 0) << "right of the last pick is the first";
}

TEST_F(LockGameTest, TheWinningPushEndsTheLockInItsFrameAndTheWaitingStoryGoesOn) {
    AVGSystem* big = bigRunner();
    ASSERT_NE(big, nullptr);
    std::vector<std::string> talks;
    big->observer = [&](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) talks.push_back(e.text);
    };
    // One pick lies under all five pins and each sets at 4, so a single push from 2 to 4 sets them
    // all and wins.
    openWith({0, 0, 0, 0, 0}, {{0, 1, 2, 3, 4}, {1}, {2}});
    big->StartStoryWithPlayers(std::make_shared<StoryTextResource>(
        StoryTextResource{"wait", "［等待可結束物件［鍋爐房門鎖\n鎖開了。"}));
    // The story has to be seen waiting first, or the line spoken later would prove nothing about
    // the lock ending.
    step(3);
    EXPECT_TRUE(talks.empty());
    hm::test::LogCapture log;
    // Holding the key for a single step keeps the checks on the very frame of the press.
    hold("e");
    step();
    EXPECT_TRUE(log.contains("WIN"));
    EXPECT_TRUE(lock->isEnd());
    EXPECT_TRUE(lock->win);
    release("e");
    step();
    EXPECT_EQ(talks, std::vector<std::string>{"鎖開了。"});
    // A won lock takes no more keys.
    waitForRest();
    tap("e");
    EXPECT_EQ(pick(0), lock::kRestHeight);
}

TEST_F(LockGameTest, AGameControllerPlaysItToo) {
    openWith({0, 0, 0, 0, 0}, {{0}, {1}, {2}});
    tap("controller dpad right");
    EXPECT_EQ(lock->nowWantToolIndex, 1);
    // Changing picks starts a sink, and buttons pressed during it are ignored, so each change is
    // followed by a wait.
    waitForRest();
    tap("controller x");
    EXPECT_EQ(pick(1), 4);
    waitForRest();
    tap("controller dpad left");
    EXPECT_EQ(lock->nowWantToolIndex, 0);
}

TEST_F(LockGameTest, ContentThatDoesNotFitIsLoggedAndEndsAtOnce) {
    player()->Controllable = false;
    struct Case {
        const char* name;
        std::function<void(LockGame&)> spoil;
        const char* line;
    } cases[] = {
        {"four types for five pins",
         [](LockGame& l) {
             l.wantTeamType = {0, 0, 0, 0};
         },
         "LockGame:teams數量不相等"},
        {"no pick offered", [](LockGame& l) { l.wantToolIndex.clear(); }, "wantToolIndex是空的"},
        {"a pick under a pin that is not there", [](LockGame& l) { l.toolLib[1].effectIndex = {9}; },
         "沒有這根鎖針"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lock checks its content when it is activated, so it is switched off while the
        // content is changed and switched on again under the log capture.
        lock->gameObject().setActive(false);
        const auto types = lock->wantTeamType;
        const auto offered = lock->wantToolIndex;
        const auto picks = lock->toolLib;
        c.spoil(*lock);
        // A marker value that opening would overwrite, since pins open at 0 or 2. It shows whether
        // the lock gave up before its reset.
        lock->teams[0].height = 5;
        hm::test::LogCapture log;
        lock->gameObject().setActive(true);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_TRUE(lock->isEnd()) << "a story waiting on it goes on";
        if (std::string(c.name) == "four types for five pins") {
            EXPECT_EQ(lock->teams[0].height, 5) << "nothing reset";
        }
        tap("e");
        EXPECT_FALSE(lock->upMoving) << "and it takes no keys";
        lock->gameObject().setActive(false);
        // Puts the copies back so that the next case has one thing wrong and not two.
        lock->wantTeamType = types;
        lock->wantToolIndex = offered;
        lock->toolLib = picks;
    }
}

TEST_F(LockGameTest, TypeZeroIsAPinTypeAndOneOutOfRangeKeepsThePin) {
    // The capture has to exist before the lock opens, because the complaint about type 9 is logged
    // during opening.
    hm::test::LogCapture log;
    openWith({0, 9, 2, 0, 1}, {{0}, {1}, {2}});
    EXPECT_EQ(lock->teams[0].LockType, 0);
    EXPECT_EQ(lock->teams[0].down->getComponent<hm::ui::UIImage>()->sprite->name, "pin-key-4");
    EXPECT_EQ(lock->teams[1].LockType, 0) << "the shipped type of pin 1 stays";
    EXPECT_TRUE(log.contains("不在lockTypeList裡"));
}

TEST_F(LockGameTest, AReopenedLockKeepsItsSetPins) {
    openWith({0, 0, 0, 0, 0}, {{0}, {1}, {2}});
    push();
    ASSERT_TRUE(set(0));
    lock->gameObject().setActive(false);
    lock->gameObject().setActive(true);
    step();
    EXPECT_TRUE(set(0));
    // Reopening keeps the set flag but not the height: a set pin opens at 0, where an unset one
    // over the shown pick opens at 2.
    EXPECT_EQ(pin(0), 0);
    EXPECT_FALSE(lock->isEnd());
    EXPECT_FALSE(lock->moving) << "a lock closed mid-sink takes keys when reopened";
}

TEST_F(LockGameTest, AModalMenuBlocksItsKeysAndItHoldsTheWorldWhileOpen) {
    openWith({0, 0, 0, 0, 0}, {{0}, {1}, {2}});
    EXPECT_EQ(GameSystem::active()->pauseCount(GameSystem::PauseReason::miniGame), 1);
    hm::GameObject& menu = w.world.createObject("EscapeMenu");
    ModalMenu::setOpen(menu, true);
    push();
    EXPECT_EQ(pick(0), lock::kRestHeight);
    ModalMenu::setOpen(menu, false);
    push();
    // One push from 2 gives 4; had the press behind the menu been kept for later, the pick would
    // be at 6.
    EXPECT_EQ(pick(0), 4);
    lock->gameObject().setActive(false);
    EXPECT_EQ(GameSystem::active()->pauseCount(GameSystem::PauseReason::miniGame), 0);
}

TEST_F(LockGameTest, TheDoorShowsTheLockOnlyWithThePowerOnAndOpensWhenItIsPicked) {
    // Dark: examining the door only says so.
    play("0 down d\n200 up d\n");
    ASSERT_GE(stepUntil([&] { return player()->transform().position().x > 8.9f; }, 260), 0);
    step(5);
    MiniGameStarter* door = on<MiniGameStarter>("鍋爐房門-觸發");
    ASSERT_NE(door, nullptr);
    // The hint shows that the player stands where the door can be examined, so the tap that
    // follows reaches it.
    EXPECT_TRUE(GameManagerLookup::QIVFind("鍋爐房門-提示")->activeSelf());
    tap("e");
    EXPECT_TRUE(bigRunner()->inProgress());
    talkThrough();
    EXPECT_FALSE(lock->gameObject().activeSelf());
    // With the power back the same examination shows the lock; the confirm that shows it does not push.
    DataCenter::setOrAddValueForBoolTable("走廊-有電", true);
    step(40);
    tap("e");
    ASSERT_GE(stepUntil([&] { return bigRunner()->wouldAdvanceOnConfirm(); }, 200), 0);
    // The e that confirms the talk line is also the lock's push key. If the lock took the same
    // press, the pick would already be at 4 below.
    hold("e");
    step();
    release("e");
    step();
    ASSERT_TRUE(lock->gameObject().activeInHierarchy());
    EXPECT_EQ(pick(0), lock::kRestHeight);
    // Solved from the lock's present state, so no other key may be sent to it before these are
    // played.
    auto keys = lock->solution();
    ASSERT_TRUE(keys);
    playKeys(*keys);
    ASSERT_TRUE(lock->isEnd());
    talkThrough();
    EXPECT_FALSE(lock->gameObject().activeSelf());
    EXPECT_FALSE(GameManagerLookup::QIVFind("鍋爐房門-牆")->activeSelf());
    EXPECT_TRUE(GameManagerLookup::QIVFind("鍋爐房門-開")->activeSelf());
    EXPECT_TRUE(*DataCenter::GlobalDataBoolTable.find("鍋爐房-門開了"));
    // Through the door to the hatch.
    play("0 down d\n90 up d\n");
    step(100);
    // Walking past the door shows that the way is really free, beyond the objects and the flag
    // having changed.
    EXPECT_GT(player()->transform().position().x, 10.2f);
}

// Every lock in the shipped scenes and templates: the solver finds keys, and on the boiler-room door
// those keys, played frame by frame, open it.
TEST_F(LockGameTest, EveryShippedLockOpens) {
    std::vector<std::string> files;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(HM_SOURCE_ASSETS) + "/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // A plain text search picks out the files worth loading, so those without a lock are
            // skipped.
            if (text.str().find("\"LockGame\"") == std::string::npos) continue;
            files.push_back(std::filesystem::relative(entry.path(), HM_SOURCE_ASSETS).string());
        }
    }
    // With no files the loop below would pass without having tested a lock.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        if (file.starts_with("templates/")) {
            ASSERT_NE(scenes->instantiateTemplate(file), nullptr);
        } else {
            ASSERT_NE(scenes->loadFile(file), nullptr);
        }
        step();
        for (LockGame* each : w.world.findObjectsOfType<LockGame>(true)) {
            each->startFor(0, nullptr);
            auto keys = each->solution();
            ASSERT_TRUE(keys) << each->gameObject().path() << " cannot be opened";
            lock::State s = each->state();
            // The keys run through the rules alone on a copy of the state, so the lock in the
            // scene stays as it was and no frames are needed.
            for (lock::LockKey key : *keys) lock::applyKey(each->content(), s, key);
            EXPECT_TRUE(s.win);
            // An open lock holds the world paused; switching it off gives that pause back before
            // the next file.
            each->gameObject().setActive(false);
        }
    }
    load("boiler-works");
    // The loop has loaded other scenes since SetUp, so the pointer taken there no longer serves.
    lock = on<LockGame>("鍋爐房門鎖");
    player()->Controllable = false;
    lock->startFor(0, nullptr);
    step();
    auto keys = lock->solution();
    ASSERT_TRUE(keys);
    EXPECT_GE(keys->size(), 8u) << "a lock worth picking";
    hm::test::LogCapture log;
    playKeys(*keys);
    EXPECT_TRUE(lock->isEnd());
    EXPECT_TRUE(log.contains("WIN"));
}

}  // namespace
}  // namespace game::test
