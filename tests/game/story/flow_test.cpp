// The flow language: one step per frame, bad lines logged and skipped, messages only to registered
// names, a stop on an unknown word or a trailing line feed, and the story command that starts a flow.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/foundation/component/call_functions.h"
#include "game/story/flow/flow.h"
#include "game/story/flow/flow_importer.h"
#include "story_test_support.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// A parent object with a flow object below it, each with a recorder, so a test can tell which of
// them a message reached. Index 0 of the container is a, which starts active, and index 1 is b,
// which starts inactive, so closing 0 and opening 1 both show. Behaviour 0 is the child recorder.
struct FlowScene {
    hm::test::ManualWorld env;
    hm::GameObject* a = nullptr;
    hm::GameObject* b = nullptr;
    hm::test::Recorder* child = nullptr;
    hm::test::Recorder* parent = nullptr;
    flow* f = nullptr;

    explicit FlowScene(const std::string& script) {
        hm::test::calls().clear();
        parent = &env.addRecorder("parent");
        a = &env.world.createObject("a");
        b = &env.world.createObject("b");
        b->setActive(false);
        hm::GameObject& holder = env.world.createObject("flow-holder", &parent->gameObject());
        child = holder.addComponent<hm::test::Recorder>();
        child->label = "child";
        auto* container = holder.addComponent<SceneObjectContainer>();
        container->SceneObjectz = {a->handle(), b->handle()};
        f = holder.addComponent<flow>();
        f->aSceneObjectContainer = hm::Handle<SceneObjectContainer>(container);
        f->Behaviourz = {hm::Handle<hm::Behaviour>(child)};
        f->DebugInfomation = false;
        f->WaitToDoScritpt = script;
        f->UISetScript = true;
        // The call log is shared by all recorders; clearing it again drops what building the scene
        // recorded.
        hm::test::calls().clear();
    }
    bool pinged(const std::string& label) const {
        auto calls = hm::test::callsOf(label);
        return std::find(calls.begin(), calls.end(), label + ".Ping") != calls.end();
    }
};

TEST(Flow, OneStepPerFrameAndEachCommandDoesItsWork) {
    FlowScene s("idle\nclose,0\nopen,1\ndisable,0\nenable,0\ncall-self,Ping\ncall-up,Ping\nwait,0\nidle");
    struct Step {
        int doing;  // the line the flow is on after the frame
        bool aActive, bActive, childEnabled;
    };
    const Step steps[] = {
        {1, true, false, true},  {2, false, false, true}, {3, false, true, true},
        {4, false, true, false}, {5, false, true, true},  {6, false, true, true},
    };
    for (const Step& step : steps) {
        s.env.step();
        SCOPED_TRACE(step.doing);
        EXPECT_EQ(s.f->DoingIndex, step.doing);
        EXPECT_EQ(s.a->activeSelf(), step.aActive);
        EXPECT_EQ(s.b->activeSelf(), step.bActive);
        EXPECT_EQ(s.child->enabled(), step.childEnabled);
    }
    EXPECT_TRUE(s.pinged("child"));
    EXPECT_FALSE(s.pinged("parent"));  // call-self stays on the flow's object
    s.env.step();
    EXPECT_TRUE(s.pinged("parent"));
    // Taken while the flow still exists, because s.f itself would dangle once the object is
    // destroyed.
    hm::Handle<flow> handle(s.f);
    s.env.step();  // a zero wait finishes on its first step
    EXPECT_EQ(s.f->DoingIndex, 8);
    s.env.step();
    EXPECT_FALSE(handle) << "a flow destroys its object after the last line";
}

TEST(Flow, WaitCountsTheInterfaceClock) {
    FlowScene s("wait,0.1\nidle");
    s.env.step(6);  // 0, 1/60 … 5/60 seconds worked: not yet
    EXPECT_EQ(s.f->DoingIndex, 0);
    // The seventh frame sees 6/60 = 0.1 s, which is enough to finish the wait.
    s.env.step();
    EXPECT_EQ(s.f->DoingIndex, 1);
}

TEST(Flow, BadLinesAreLoggedAndSkipped) {
    hm::test::LogCapture log;
    FlowScene s(
        "open,x\nopen,7\nenable,-1\nwait,soon\nplay-sound,door-creak,0,loud\ncall-self,QIVStart\n"
        "call-self,NoSuchMethodAnywhere\nopen,1");
    // Eight lines need eight frames, as a bad line uses up its own frame like a good one. The log
    // fragments below follow the order of the lines: not a number, index past the two objects,
    // negative index, bad seconds, bad volume, a lifecycle name, an unknown method.
    s.env.step(8);
    EXPECT_TRUE(s.b->activeSelf()) << "the last line ran after seven bad ones";
    for (const char* fragment : {"錯誤的數值資料", "索引超出SceneObjectz", "索引超出Behaviourz",
                                 "wait 的秒數", "play-sound 的音量", "生命週期", "不存在的方法"}) {
        EXPECT_TRUE(log.contains(fragment)) << fragment;
    }
    // The bad volume comes after a usable sound name, so the whole line must be checked before
    // anything is played.
    EXPECT_EQ(s.env.world.find("sound_door-creak"), nullptr) << "a bad play-sound line plays nothing";
}

TEST(Flow, StartFlowRunsOnceWithoutAContainerAndDestroysItself) {
    hm::test::ManualWorld env;
    hm::test::LogCapture log;
    // StartFlow is given no world, so env has to exist before this call.
    flow* f = flow::StartFlow("open,0\nplay-sound,door-creak");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->gameObject().name(), "flow");
    hm::Handle<flow> handle(f);
    env.step();
    EXPECT_TRUE(log.contains("沒有SceneObjectContainer")) << "logged once and skipped, not retried";
    EXPECT_EQ(env.world.find("sound_door-creak"), nullptr);
    env.step();
    // The sound has its own object, so it is still there after the flow has destroyed its own.
    hm::GameObject* sound = env.world.find("sound_door-creak");
    ASSERT_NE(sound, nullptr) << "a one-name play-sound plays the sound";
    EXPECT_EQ(sound->getComponent<hm::audio::AudioSource>()->clip()->name, "door-creak");
    EXPECT_FALSE(handle) << "and the flow is gone in the same step";
}

TEST(Flow, AnUnknownWordOrATrailingLineFeedStopsTheFlowThere) {
    for (const std::string script : {"idle\njump,3\nidle", "idle\nidle\n"}) {
        SCOPED_TRACE(script);
        hm::test::LogCapture log;
        FlowScene s(script);
        s.env.step(10);
        EXPECT_EQ(s.f->DoingIndex, 1 + (script.back() == '\n'));
        EXPECT_TRUE(log.contains(script.back() == '\n' ? "換行結尾" : "no script"));
        EXPECT_TRUE(hm::Handle<flow>(s.f)) << "a stopped flow keeps its object";
    }
}

TEST(Flow, LoopStartsAgainAndNextWorkFinishesAWaitingLine) {
    FlowScene s("call-self,Ping\nwait,100");
    s.f->Loop = true;
    s.env.step(2);
    EXPECT_EQ(s.f->DoingIndex, 1);
    s.f->NextWork();
    s.env.step();
    EXPECT_EQ(s.f->DoingIndex, 0);
    // Without this the ping of the first round would satisfy the check below.
    hm::test::calls().clear();
    s.env.step();
    EXPECT_TRUE(s.pinged("child"));
}

TEST(Flow, AnImporterGivesItsTextToTheFlowOnItsObject) {
    FlowScene s("");
    // Turned off so that the flow runs the importer's text and not the empty script set by the
    // scene.
    s.f->UISetScript = false;
    auto* importer = s.f->gameObject().addComponent<FlowImporter>();
    importer->data = "close,0\r\nopen,1";
    s.env.step();
    ASSERT_EQ(s.f->WaitToDo.size(), 2u);
    EXPECT_EQ(s.f->WaitToDo[0], "close,0\r");  // carriage returns are kept
    importer->data = "open,1";
    importer->Refresh = true;
    s.env.step(2);
    EXPECT_TRUE(s.b->activeSelf());
}

TEST(Flow, TheStoryCommandStartsAFlowAndGoesOn) {
    bool started = false;
    HeadlessStoryOptions options;
    // The flow script runs from the second bracket to the end of the line; 然後 is an ordinary talk
    // line after it.
    options.text = "［執行流程語言［play-sound,door-creak\n然後";
    // Looks for the sound before every frame and remembers once it was seen, so it need not still
    // exist when the story ends.
    options.beforeFrame = [&](hm::World& world, AVGSystem&, int) {
        started = started || world.find("sound_door-creak") != nullptr;
    };
    auto result = runStoryHeadless(options);
    EXPECT_TRUE(result.ended);
    EXPECT_TRUE(started);
    // The flow's own line must not appear as talk, and the story does not wait for the flow to
    // finish before it goes on.
    EXPECT_EQ(result.talkTexts(), (std::vector<std::string>{"然後"}));
    EXPECT_EQ(result.events.front().frame, 0) << "the talk line shows in the frame of the command";
}

}  // namespace
}  // namespace game
