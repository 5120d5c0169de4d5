/*
 * Pins down when behaviours are called and when objects really go away. Each test builds objects
 * in a fresh manual world, where recorders add lines such as "a.awake" to one shared list, then
 * steps frames and compares the list with the exact sequence expected. That list outlives a test,
 * so it is cleared in set-up and again before any stretch that is judged alone. Destruction has
 * two stages: liveness ends at once, while the closing calls and the deletion wait for the end of
 * a frame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/recorder.h"

namespace hm::test {
namespace {

using Lines = std::vector<std::string>;

// All three axes must agree to within 0.00001, which leaves room for float rounding.
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }

class Lifecycle : public ::testing::Test {
protected:
    // One fixed step per frame keeps the expected call lists readable.
    void SetUp() override {
        calls().clear();
        w.world.time().fixedDeltaTime = 1.0f / 60.0f;
    }
    Recorder& add(const std::string& name, GameObject* parent = nullptr) { return w.addRecorder(name, parent); }
    ManualWorld w;
};

TEST_F(Lifecycle, OrderAcrossCreateFrameDisableDestroy) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    EXPECT_EQ(calls(), (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));

    calls().clear();
    // A fixed step is 1/60 s, about 0.0167, so 0.02 holds one step with about 0.0033 left over;
    // 0.034 would hold two and repeat both fixedUpdate lines.
    w.clock.advance(0.02);  // exactly one fixed step
    w.world.tick();
    EXPECT_EQ(calls(), (Lines{"a.start", "b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                              "a.lateUpdate", "b.lateUpdate"}));

    calls().clear();
    a.setEnabled(false);
    w.world.destroy(&b.gameObject());
    EXPECT_EQ(calls(), (Lines{"a.onDisable"}));
    EXPECT_FALSE(b.alive());
    calls().clear();
    w.step();
    // a is disabled and stays silent. b was already dead when the frame began, so it gets its
    // closing calls but no update.
    EXPECT_EQ(calls(), (Lines{"b.onDisable", "b.onDestroy"}));
}

TEST_F(Lifecycle, ObjectsCreatedOrDestroyedMidFrame) {
    Recorder& a = add("a");
    add("b");
    Recorder& c = add("c");
    w.step();
    bool spawned = false;
    a.onUpdate = [&](Recorder&) {
        // The hook runs in each update of a, so the flag limits it to the first. A second pass
        // would add another n and use c after its object had been deleted.
        if (std::exchange(spawned, true)) return;
        add("n");                                // created mid-frame: awake now, start before its first update
        w.world.destroy(&c.gameObject());        // destroyed mid-frame: no further calls this frame
    };
    calls().clear();
    w.step();
    EXPECT_EQ(calls(), (Lines{"a.fixedUpdate", "b.fixedUpdate", "c.fixedUpdate", "a.update", "n.awake", "n.onEnable",
                              "b.update", "a.lateUpdate", "b.lateUpdate", "c.onDisable", "c.onDestroy"}));
    calls().clear();
    w.step();
    // n was created too late for the last frame's update, so its start falls here, ahead of every
    // fixedUpdate.
    EXPECT_EQ(calls(), (Lines{"n.start", "a.fixedUpdate", "b.fixedUpdate", "n.fixedUpdate", "a.update", "b.update",
                              "n.update", "a.lateUpdate", "b.lateUpdate", "n.lateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndChildrenFollowParents) {
    GameObject& parent = w.world.createObject("p");
    parent.setActive(false);
    // The parent is switched off first, so even awake is held back until the parent is switched
    // on.
    Recorder& child = add("c", &parent);
    EXPECT_TRUE(calls().empty()) << "nothing runs on an inactive object";
    EXPECT_FALSE(child.gameObject().activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(calls(), (Lines{"c.awake", "c.onEnable"}));
    calls().clear();
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(calls(), (Lines{"c.onDisable", "c.onEnable"})) << "awake runs once";

    calls().clear();
    child.setEnabled(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(calls(), (Lines{"c.onDisable"})) << "a disabled behaviour stays quiet when its object toggles";
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakenedButNotStarted) {
    GameObject& o = w.world.createObject("o");
    // The object must be inactive before the component is added. On an active one awake would run
    // inside addComponent, before the label is set, and the line would not read "r.awake".
    o.setActive(false);
    Recorder* r = o.addComponent<Recorder>();
    r->label = "r";
    r->setEnabled(false);
    o.setActive(true);
    w.step(2);
    EXPECT_EQ(calls(), (Lines{"r.awake"}));
    r->setEnabled(true);
    w.step();
    EXPECT_EQ(calls(), (Lines{"r.awake", "r.onEnable", "r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredIdempotentAndCoversTheSubtree) {
    Recorder& parent = add("p");
    Recorder& child = add("c", &parent.gameObject());
    Handle<GameObject> ph(&parent.gameObject());
    Handle<Recorder> ch(&child);
    w.step();
    calls().clear();
    // Asking twice must not double the closing calls: the list checked below has one onDisable and
    // one onDestroy for each recorder, the parent's before the child's.
    w.world.destroy(&parent.gameObject());
    w.world.destroy(&parent.gameObject());
    EXPECT_FALSE(ph) << "liveness turns false at once";
    EXPECT_FALSE(ch);
    EXPECT_EQ(w.world.objectCount(), 2u) << "deletion waits for the end of the frame";
    w.step();
    EXPECT_EQ(w.world.objectCount(), 0u);
    EXPECT_EQ(calls(), (Lines{"p.onDisable", "p.onDestroy", "c.onDisable", "c.onDestroy"}));
    EXPECT_FALSE(ph);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Recorder& r = add("r");
    Idle* idle = r.gameObject().addComponent<Idle>();
    w.world.destroy(idle);
    // Lookup stops finding the component before any frame has passed, while its object lives on.
    EXPECT_EQ(r.gameObject().getComponent<Idle>(), nullptr);
    w.step();
    EXPECT_EQ(r.gameObject().components().size(), 1u);
    EXPECT_TRUE(r.alive());
}

TEST_F(Lifecycle, DelayedDestroyCountsGameSeconds) {
    Recorder& r = add("r");
    w.world.destroy(&r.gameObject(), 0.5);
    w.world.time().timeScale = 0;
    w.step(60);
    EXPECT_TRUE(r.alive()) << "game seconds do not pass at time scale 0";
    w.world.time().timeScale = 1;
    // At 60 frames a second the half second falls due around frame 30. Checking after 29 and after
    // 31 keeps rounding at the boundary from deciding the result.
    w.step(29);
    EXPECT_TRUE(r.alive());
    w.step(2);
    EXPECT_EQ(w.world.objectCount(), 0u);
}

TEST_F(Lifecycle, ExceptionsAreLoggedWithBehaviourAndObjectAndTheFrameGoesOn) {
    Recorder& a = add("a");
    add("b");
    // a updates before b, so b's later calls prove that the throw ended only this one call.
    a.onUpdate = [](Recorder&) { throw std::runtime_error("lamp oil spilled"); };
    LogCapture log;
    w.step();
    EXPECT_TRUE(log.contains("Exception in Recorder.update on 'a': lamp oil spilled"));
    EXPECT_EQ(callsOf("b").back(), "b.lateUpdate") << "later behaviours still ran";
}

TEST_F(Lifecycle, FrameLoopVisitsOnlyBehavioursThatDefineTheCall) {
    EXPECT_EQ(Idle::staticType().callMask, 0u);
    EXPECT_EQ(Recorder::staticType().callMask & (CallUpdate | CallFixedUpdate | CallLateUpdate),
              CallUpdate | CallFixedUpdate | CallLateUpdate);
}

TEST_F(Lifecycle, ApplicationCallsReachActiveEnabledBehaviours) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    b.setEnabled(false);
    w.world.applicationPause(true);
    EXPECT_EQ(callsOf("a").back(), "a.pause");
    // b's last line is still the one from switching it off, so the pause passed it by.
    EXPECT_EQ(callsOf("b").back(), "b.onDisable");
    (void)a;
}

TEST_F(Lifecycle, ParentingKeepsWorldPlacementAndRefusesCycles) {
    GameObject& p = w.world.createObject("p");
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalScale({2, 2, 1});
    GameObject& c = w.world.createObject("c");
    c.transform().setLocalPosition({4, 2, 0});
    c.setParent(&p);
    // The parent sits at x 10 with scale 2, so world (4, 2) becomes local ((4 - 10) / 2, 2 / 2) =
    // (-3, 1).
    EXPECT_TRUE(near(c.transform().localPosition(), {-3, 1, 0}));
    EXPECT_TRUE(near(c.transform().position(), {4, 2, 0}));
    EXPECT_EQ(c.path(), "p/c");
    EXPECT_EQ(p.findChild("c"), &c);
    LogCapture log;
    // c is already below p, so this would close a loop. The request is logged and p stays a root.
    p.setParent(&c);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_TRUE(log.contains("own subtree"));
}

TEST_F(Lifecycle, MirroredScaleShowsInWorldScale) {
    GameObject& p = w.world.createObject("p");
    p.transform().setLocalScale({-1, 1, 1});
    GameObject& c = w.world.createObject("c", &p);
    c.transform().setLocalPosition({1, 0, 0});
    // The sign has to survive: a scale measured as the length of the matrix columns would read 1
    // here, not -1.
    EXPECT_TRUE(near(c.transform().lossyScale(), {-1, 1, 1}));
    EXPECT_TRUE(near(c.transform().position(), {-1, 0, 0}));
}

}  // namespace
}  // namespace hm::test
