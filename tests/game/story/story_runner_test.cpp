// The runner's line loop, confirm handling, starts and ends, including re-entrant calls from callbacks.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"
#include "story_test_support.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

using Kind = HeadlessStoryEvent::Kind;
using Texts = std::vector<std::string>;

// Builds a script resource from literal text, so a test can hand a second script to a start call
// without a fixture file.
std::shared_ptr<StoryTextResource> script(std::string text, std::string name = "test") {
    return std::make_shared<StoryTextResource>(StoryTextResource{std::move(name), std::move(text)});
}

// A monster's catch: ends the big runner from inside a named call made by the script itself.
class CatchingGuard : public hm::Behaviour {
    HM_TYPE(CatchingGuard)
    static void reflect(hm::TypeBuilder<CatchingGuard>& t) { t.method("Catch", &CatchingGuard::Catch); }
    // Reaches the runner through the active manager, so a world that uses this component needs a
    // manager with a big runner.
    void Catch() { ManyAvgManager::active()->GetBigAvg()->CallEnd(); }
};
HM_REGISTER(CatchingGuard, "CatchingGuard")

class TestPlayer : public hm::Behaviour, public AvgPlayer {
    HM_TYPE(TestPlayer)
    int index = 0;
    // Starts true, so a false value during a script can only come from the runner taking control
    // away.
    bool controllable = true;
    // Holds the last runner handed over. The tab test expects it to be the runner during a script
    // and null again after the end.
    hm::Behaviour* using_ = nullptr;
    int avgPlayerIndex() const override { return index; }
    bool avgIsSeparate() const override { return false; }
    void setAvgControllable(bool c) override { controllable = c; }
    void setUsingAvgSystem(hm::Behaviour* runner) override { using_ = runner; }
};
HM_REGISTER(TestPlayer, "TestPlayer")

TEST(StoryRunner, EmptyScriptEndsWithinTheStartCall) {
    auto result = runStoryHeadless({.text = ""});
    EXPECT_TRUE(result.ended);
    // The End event carries frame 0 and the frame count stays 0: the start call itself runs
    // through the empty text and ends, with no frame stepped.
    EXPECT_EQ(test::framesOf(result, Kind::End), std::vector<int>{0});
    EXPECT_EQ(result.frames, 0);
}

TEST(StoryRunner, ConfirmIsIgnoredOnTheStartFrameCompletesEarlyAndAdvancesAfterTheDelay) {
    // With confirm off the harness presses nothing itself, so the frames listed below are the only
    // presses the runner gets.
    HeadlessStoryOptions options{.text = "第一句\n第二句", .confirm = false};
    std::vector<int> confirmFrames = {1, 5, 30, 31};
    options.beforeFrame = [&](hm::World&, AVGSystem& avg, int frame) {
        if (std::find(confirmFrames.begin(), confirmFrames.end(), frame) != confirmFrames.end())
            avg.simulateOK();
    };
    auto result = runStoryHeadless(options);
    // Frame 1: not yet allowed; frame 5: within the 0.3 s confirm delay; frame 30: advances; frame 31:
    // the second line has just appeared, so it only completes it.
    EXPECT_EQ(test::framesOf(result, Kind::Talk), (std::vector<int>{0, 30}));
    // The press on frame 31 only completed the second line and no later press follows, so the run
    // stops with the script still open.
    EXPECT_FALSE(result.ended);
}

TEST(StoryRunner, LastTalkLineEndsTheScriptWhenConfirmed) {
    auto result = runStoryHeadless({.text = "［開啟［a\n只有一句"});
    EXPECT_TRUE(result.ended);
    auto talk = test::framesOf(result, Kind::Talk);
    auto end = test::framesOf(result, Kind::End);
    ASSERT_EQ(end.size(), 1u);
    // Showing the last line must not end the script by itself. The end has to come on a later
    // frame than the talk, once a confirm has arrived.
    EXPECT_GT(end[0], talk[0]);
}

TEST(StoryRunner, AStartOnARunningRunnerEndsItFirstSoNoStaleWaitAdvancesTheNewScript) {
    // The 0.5 s wait is 30 frames at 1/60 s, so the restart on frame 5 falls inside it, and 120
    // frames leave ample time for a leftover wait to fire.
    HeadlessStoryOptions options{.text = "［等待(秒)［0.5\nA不該出現", .maxFrames = 120, .confirm = false};
    options.beforeFrame = [](hm::World&, AVGSystem& avg, int frame) {
        if (frame == 5) avg.StartStoryWithPlayers(script("B1\nB2"));
    };
    auto result = runStoryHeadless(options);
    // No confirm is ever given, so B2 could appear only if the first script's wait had survived
    // and advanced the new one.
    EXPECT_EQ(result.talkTexts(), Texts{"B1"});
    EXPECT_EQ(test::framesOf(result, Kind::End).size(), 1u);  // A's end, at the restart
}

TEST(StoryRunner, ABusyRunnerStartKeepsTheNewCallerAndEndCallbacksForTheNewRun) {
    // One caller for each of three runs: the first starts with the harness, the second on frame 3,
    // the third on frame 40. Which handles are still alive at the end shows which run destroyed
    // which object.
    hm::Handle<hm::GameObject> oldCaller, newCaller, plainCaller;
    int oldRunEnds = 0, newRunEnds = 0, onEndCalls = 0;
    std::vector<bool> alive;
    HeadlessStoryOptions options{.text = "舊的等待中", .maxFrames = 200, .confirm = false};
    options.setup = [&](hm::World& world, AVGSystem& avg) {
        oldCaller = world.createObject("舊的觸發").handle();
        newCaller = world.createObject("新的觸發").handle();
        plainCaller = world.createObject("另一個觸發").handle();
        // Belongs to the first run, whose text has no destroy command, so this object has to
        // survive both restarts.
        avg.callObject = oldCaller;
        // Read at the end, while the world lasts.
        avg.OnEnd = [&] {
            ++onEndCalls;
            alive = {bool(oldCaller), bool(newCaller), bool(plainCaller)};
        };
    };
    options.beforeFrame = [&](hm::World&, AVGSystem& avg, int frame) {
        // Registered for the current run only. The restart on frame 3 ends that run and must fire
        // it once, and later runs must not fire it again.
        if (frame == 1) avg.onThisRunEnd([&] { ++oldRunEnds; });
        if (frame == 3) {
            // A starter that hands over its caller and end callback, while the first script runs.
            avg.StartStoryWithPlayers(script("［銷毀此物件\n新的"), newCaller.get(), [&] { ++newRunEnds; });
        }
        if (frame == 40) {
            // The plain form: the caller set just before the start belongs to the new run.
            avg.callObject = plainCaller;
            // Unlike the second script this one has no line to show, so it reaches its end without
            // a confirm. That is the one end that is not a restart, hence the single OnEnd call.
            avg.StartStoryWithPlayers(script("［銷毀此物件"));
        }
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    // The first script's caller is not the one destroyed; each new run destroys its own.
    EXPECT_EQ(alive, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(oldRunEnds, 1) << "the first run's own callback, at the restart";
    EXPECT_EQ(newRunEnds, 1) << "the second run's, at its own end (the third start), not at its start";
    EXPECT_EQ(onEndCalls, 1) << "OnEnd at the real end only";
    EXPECT_TRUE(result.errors().empty());
}

TEST(StoryRunner, AJumpDropsPendingWaits) {
    HeadlessStoryOptions options{
        .text = "［等待(秒)［0.5\n等待後\n［標記［跳來\n跳過來了", .maxFrames = 120, .confirm = false};
    options.beforeFrame = [](hm::World&, AVGSystem& avg, int frame) {
        // Frame 5 lies inside the 30-frame wait. The jump target is found by the full text of its
        // label line.
        if (frame == 5) avg.jumpToLine(avg.findLine("［標記［跳來"));
    };
    auto result = runStoryHeadless(options);
    // The line after the wait is skipped by the jump, so only the line below the label is shown.
    EXPECT_EQ(result.talkTexts(), Texts{"跳過來了"});
    EXPECT_FALSE(result.ended);  // the dropped wait did not push the script past the shown line
}

TEST(StoryRunner, WaitUntilChecksAtOnceThenEveryFrameAndEndDropsIt) {
    hm::test::ManualWorld env;
    env.world.createScene("level");
    AVGSystem& avg = *env.world.createObject("AVG").addComponent<AVGSystem>();
    // The continuation given to waitUntil: it opens input again and moves the script on by one
    // line, which is how the second line appears below.
    auto reopen = [&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); };
    avg.StartStoryWithPlayers(script("第一句\n第二句"));
    int checks = 0;
    avg.hideInputzAndDisableOk();
    // The first check happens inside this call, giving 1. The two steps then give 2 and 3, and on
    // 3 the condition holds and the continuation runs.
    avg.waitUntil([&] { return ++checks == 3; }, reopen);
    EXPECT_EQ(checks, 1);
    // A pending wait leaves confirming blocked until the continuation lifts it.
    EXPECT_TRUE(avg.canNotOkToNext);
    env.step(2);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(avg.textShower().debug_showText(), "第二句");
    EXPECT_FALSE(avg.canNotOkToNext);

    // The continuation ends the script from within waitUntil itself, with no frame stepped between
    // this call and the check below.
    avg.waitUntil([] { return true; }, [&] { avg.End(); });  // already true: at once
    EXPECT_FALSE(avg.inProgress());

    avg.StartStoryWithPlayers(script("第一句\n第二句"));
    // The counter carries on from 3 and stays far below 100, so this wait can't finish by itself
    // and only End can remove it.
    avg.waitUntil([&] { return ++checks > 100; }, reopen);
    avg.End();
    // Taken after End, so the check made at once by waitUntil is already counted and any rise over
    // the next three frames would mean the wait lived on.
    int before = checks;
    env.step(3);
    EXPECT_EQ(checks, before);
}

TEST(StoryRunner, EndCallbacksMayStartTheNextScriptFromInsideTheLineLoop) {
    bool onceClearedBeforeCall = false;
    int onEndCalls = 0;
    HeadlessStoryOptions options{.text = "第一段\n［結束此腳本\n不該出現"};
    options.setup = [&](hm::World&, AVGSystem& avg) {
        avg.OnEnd = [&] { ++onEndCalls; };
        avg.OnEndOnce = [&] {
            // The callback has to be emptied before it is called. Otherwise the end of the second
            // script would call it again and start that script over.
            onceClearedBeforeCall = avg.OnEndOnce == nullptr;
            avg.StartStoryWithPlayers(script("第二段"));
        };
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(onceClearedBeforeCall);
    // The text after the end command must stay unseen even though a new script started while the
    // old line loop was still on the stack.
    EXPECT_EQ(result.talkTexts(), (Texts{"第一段", "第二段"}));
    EXPECT_EQ(test::framesOf(result, Kind::End).size(), 2u);
    // OnEnd stays set, so it runs for both scripts: each one reached its own end, unlike a restart
    // of a busy runner, which does not call it.
    EXPECT_EQ(onEndCalls, 2);
    EXPECT_TRUE(result.ended);
}

TEST(StoryRunner, CallEndFromAScriptCalledMethodStopsTheScriptAndASecondEndDoesNothing) {
    int onEndCalls = 0;
    HeadlessStoryOptions options{.text = "［呼叫程式［守衛［Catch\n不該出現"};
    options.setup = [&](hm::World& world, AVGSystem& avg) {
        // The object's name is what the script's call command looks up, and the component supplies
        // the method.
        world.createObject("守衛").addComponent<CatchingGuard>();
        avg.OnEnd = [&] { ++onEndCalls; };
    };
    options.beforeFrame = [](hm::World&, AVGSystem& avg, int) { avg.CallEnd(); };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    EXPECT_TRUE(result.talkTexts().empty());
    // The end happens during the start call, from inside the command being run, and is reported
    // once.
    EXPECT_EQ(test::framesOf(result, Kind::End), std::vector<int>{0});
    EXPECT_EQ(onEndCalls, 1);
}

TEST(StoryRunner, DestroyThisObjectNeedsACaller) {
    hm::GameObject* caller = nullptr;
    HeadlessStoryOptions options{.text = "［銷毀此物件", .storyLog = true};
    options.setup = [&](hm::World& world, AVGSystem& avg) {
        caller = &world.createObject("櫃子");
        avg.callObject = caller->handle();
    };
    options.beforeFrame = [&](hm::World&, AVGSystem&, int) { EXPECT_FALSE(caller->alive()); };
    EXPECT_TRUE(runStoryHeadless(options).ended);

    // This run sets no callObject. The command then logs a message instead of destroying anything,
    // and storyLog is on so that the message can be found in the events.
    auto without = runStoryHeadless({.text = "［銷毀此物件", .storyLog = true});
    EXPECT_TRUE(test::loggedLine(without, "無法銷毀，因為叫用物件不存在。"));
}

TEST(StoryRunner, TabsAreRemovedForAllPlayersAndKeptForOnePlayer) {
    // The text holds a real tab between a and b. In a start for all players it is dropped, so the
    // switch is stored as "ab".
    runStoryHeadless({.text = "［開啟［a\tb"});
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.contains("ab"));

    hm::test::ManualWorld env;
    env.world.createScene("level");
    AVGSystem& avg = *env.world.createObject("AVG-up").addComponent<AVGSystem>();
    TestPlayer& player = *env.world.createObject("周衡").addComponent<TestPlayer>();
    // Indexes count from zero while the script's condition counts players from one, so index 1
    // satisfies ［玩家2觸發.
    player.index = 1;
    avg.StartStoryWithPlayer(player, script("［開啟［c\td\n［如果［玩家2觸發\n二號玩家\n［如果結束"));
    // With a single player the tab stays part of the switch name, so the same kind of line stores
    // a different key than above.
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.contains("c\td"));
    EXPECT_EQ(avg.textShower().debug_showText(), "二號玩家");
    EXPECT_FALSE(player.controllable);
    EXPECT_EQ(player.using_, &avg);
    // The end must undo both things the start did to the player: give control back and clear the
    // runner pointer.
    avg.End();
    EXPECT_TRUE(player.controllable);
    EXPECT_EQ(player.using_, nullptr);
}

TEST(StoryRunner, ManagerAnswersOnlyPlayersZeroAndOne) {
    hm::test::ManualWorld env;
    env.world.createScene("level");
    auto& manager = *env.world.createObject("ManyAvgManager").addComponent<ManyAvgManager>();
    auto& down = *env.world.createObject("AVG-down").addComponent<AVGSystem>();
    auto& up = *env.world.createObject("AVG-up").addComponent<AVGSystem>();
    manager.down = hm::Handle<AVGSystem>(&down);
    manager.up = hm::Handle<AVGSystem>(&up);
    EXPECT_EQ(manager.GetAVG(0), &down);
    EXPECT_EQ(manager.GetAVG(1), &up);
    hm::test::LogCapture log;
    // Index 2 is the third player, for whom there is no runner: the answer is null and a logged
    // message.
    EXPECT_EQ(manager.GetAVG(2), nullptr);
    EXPECT_TRUE(log.contains("目前不支援玩家3以上的玩家"));
    // No script was started here, so this answer depends on the runner objects being active, not
    // on a story in progress.
    EXPECT_TRUE(manager.isSomethingAvgOpen());
    up.gameObject().setActive(false);
    down.gameObject().setActive(false);
    EXPECT_FALSE(manager.isSomethingAvgOpen());
}

}  // namespace
}  // namespace game
