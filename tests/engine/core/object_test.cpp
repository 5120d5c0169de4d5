/*
 * Covers how objects are referred to, messaged, copied and found. A fixture gives each test its
 * own world and an emptied call list, and recorders write down what reaches them. Handles, delayed
 * calls and scene unloading all meet deferred destruction here, so several tests step the world
 * before they check what is left. Order matters in the copy and message tests, because the
 * recorded lines show both who was called and when.
 */
#include <gtest/gtest.h>

#include "engine/core/messages.h"
#include "tests/support/recorder.h"

namespace hm::test {
namespace {

class Objects : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    Recorder& add(const std::string& name, GameObject* parent = nullptr) { return w.addRecorder(name, parent); }
    ManualWorld w;
};

TEST_F(Objects, HandlesReadNoneAfterDestroyAndSlotReuse) {
    GameObject& o = w.world.createObject("o");
    Handle<GameObject> h(&o);
    Handle<Idle> c(o.addComponent<Idle>());
    EXPECT_EQ(h.get(), &o);
    w.world.destroy(&o);
    EXPECT_FALSE(h);
    EXPECT_FALSE(c);
    w.step();
    GameObject& reused = w.world.createObject("new");  // likely takes the freed slot
    EXPECT_FALSE(h);
    // A handle has to tell the old object from a new one at the same address, so comparing
    // addresses alone would not do.
    EXPECT_NE(h.get(), &reused);
    EXPECT_TRUE(Handle<GameObject>().isNone());
}

TEST_F(Objects, MessagesReachRegisteredMethodsWithArguments) {
    Recorder& root = add("root");
    Recorder& mid = add("mid", &root.gameObject());
    Recorder& leaf = add("leaf", &mid.gameObject());
    calls().clear();

    EXPECT_TRUE(sendMessage(mid.gameObject(), "Hit", 3));
    // The walk starts at the leaf itself and climbs to the root, whereas the broadcast below goes
    // from the root down.
    EXPECT_TRUE(sendMessageUpwards(leaf.gameObject(), "Say", std::string("hush")));
    EXPECT_TRUE(broadcastMessage(root.gameObject(), "Ping"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"mid.Hit 3", "leaf.Say hush", "mid.Say hush", "root.Say hush",
                                                 "root.Ping", "mid.Ping", "leaf.Ping"}));

    calls().clear();
    mid.setEnabled(false);
    EXPECT_TRUE(sendMessage(mid.gameObject(), "Ping")) << "disabled behaviours still receive";
    leaf.gameObject().setActive(false);
    broadcastMessage(root.gameObject(), "Ping");
    // The first mid.Ping is the direct send and the other two lines are the broadcast, which
    // reaches the disabled mid but not the inactive leaf.
    EXPECT_EQ(callsWith("Ping"), (std::vector<std::string>{"mid.Ping", "root.Ping", "mid.Ping"}))
        << "inactive objects receive nothing";
}

TEST_F(Objects, MissingReceiversAreSilentUnlessRequired) {
    Recorder& r = add("r");
    LogCapture log;
    EXPECT_FALSE(sendMessage(r.gameObject(), "NoSuchMethod"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(sendMessage(r.gameObject(), "NoSuchMethod", {}, true));
    EXPECT_TRUE(log.contains("Message 'NoSuchMethod' has no receiver on 'r'"));
    // The result is true because a method of that name was found, even though the call is then
    // dropped and logged.
    EXPECT_TRUE(sendMessage(r.gameObject(), "Hit", std::string("not a number")));
    EXPECT_TRUE(log.contains("Argument does not fit Recorder.Hit"));
    EXPECT_EQ(callsOf("r").back(), "r.onEnable") << "a call whose argument does not fit is not made";
}

TEST_F(Objects, InstantiateCopiesFieldsAndRemapsReferencesInsideTheSubtree) {
    GameObject& outside = w.world.createObject("outside");
    Recorder& root = add("root");
    Recorder& child = add("child", &root.gameObject());
    root.number = 7;
    root.numbers = {1, 2};
    // References to objects inside the copied subtree must point at their copies; left alone, the
    // copy would act on the original's child. References that lead outside are kept.
    root.other = Handle<GameObject>(&child.gameObject());  // inside the subtree
    root.partner = Handle<Recorder>(&child);
    child.other = Handle<GameObject>(&outside);  // outside it
    child.setEnabled(false);
    root.gameObject().transform().setLocalPosition({3, 4, 0});
    calls().clear();

    GameObject* copy = w.world.instantiate(root.gameObject());
    ASSERT_NE(copy, nullptr);
    auto* copyRoot = copy->getComponent<Recorder>();
    GameObject* copyChild = copy->findChild("child");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(copyRoot->number, 7);
    EXPECT_EQ(copyRoot->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(copyRoot->other.get(), copyChild);
    EXPECT_EQ(copyRoot->partner.get(), copyChild->getComponent<Recorder>());
    EXPECT_EQ(copyChild->getComponent<Recorder>()->other.get(), &outside);
    EXPECT_FALSE(copyChild->getComponent<Recorder>()->enabled());
    EXPECT_EQ(copy->transform().position(), glm::vec3(3, 4, 0));
    // The copies log under the labels of their originals, so the label was already in place when
    // awake ran. child.onEnable is absent because the disabled state was copied too.
    EXPECT_EQ(calls(), (std::vector<std::string>{"root.awake", "root.onEnable", "child.awake"}))
        << "lifecycle calls come after every field is copied";
}

TEST_F(Objects, DelayedNamedCallsAreCancellableAndDroppedWithTheirTarget) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    a.invoke("Ping", 0.1);
    uint64_t cancelled = a.invoke("Hit", 0.1, 5);
    b.invoke("Ping", 0.1);
    EXPECT_TRUE(a.isInvoking("Ping"));
    // Cancelling by id removes just the Hit call; the Ping waiting on the same behaviour still
    // fires.
    a.cancelInvoke(cancelled);
    w.world.destroy(&b.gameObject());
    calls().clear();
    // Five frames at 60 a second make about 0.083 s, short of the 0.1 s delay, and two more make
    // about 0.117 s.
    w.step(5);
    EXPECT_TRUE(callsWith("Ping").empty()) << "not due yet";
    w.step(2);
    EXPECT_EQ(callsWith("Ping"), (std::vector<std::string>{"a.Ping"}));
    EXPECT_TRUE(callsWith("Hit").empty());
    EXPECT_FALSE(a.isInvoking("Ping"));
}

TEST_F(Objects, QueriesSeeActiveObjectsUnlessAskedAndPersistentOnes) {
    Recorder& a = add("a");
    Recorder& b = add("b");
    b.gameObject().setActive(false);
    a.gameObject().dontDestroyOnLoad();
    EXPECT_TRUE(a.gameObject().survivesSceneChanges());
    EXPECT_EQ(w.world.findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(w.world.findObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(w.world.find("a"), &a.gameObject());
    EXPECT_EQ(w.world.find("b"), nullptr);
    // Unloading takes the inactive b as well. Objects leave at the end of a frame, so the count is
    // read after a step, with inactive ones included.
    w.world.unloadScene(*w.world.activeScene());
    w.step();
    EXPECT_EQ(w.world.findObjectsOfType<Recorder>(true).size(), 1u) << "the persistent object survived";
}

}  // namespace
}  // namespace hm::test
