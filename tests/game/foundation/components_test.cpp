/*
 * Exercises the scene-facing helpers on a live world: pooled objects, named show and hide states,
 * message topics, component lookup, enum-keyed calls, log text, deferred calls and periodic
 * timers. Most tests build a Playground, create objects or load a JSON fixture, then advance
 * frames by hand and look at the result. Two small behaviours are registered first, because the
 * table and call tests need components of their own. A LogCapture has to exist before the call
 * whose output is checked. The timer clock is a static, so the test that depends on it sets it
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/messages.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/component/callable_behaviour.h"
#include "game/foundation/component/game_pool.h"
#include "game/foundation/component/message_center.h"
#include "game/foundation/component/report.h"
#include "game/foundation/component/scene_object_helpers.h"
#include "game/foundation/component/scene_object_table.h"
#include "game/foundation/component/sub.h"
#include "game/foundation/triggers/time_wather.h"
#include "game/foundation/util/basic.h"
#include "game/foundation/util/synchronous.h"
#include "tests/game/foundation/playground.h"

namespace game {

// A behaviour holding an authored table, as level objects do.
class TablePanel : public hm::Behaviour {
    HM_TYPE(TablePanel)
    static void reflect(hm::TypeBuilder<TablePanel>& t) { t.field("table", &TablePanel::table); }
    SceneObjectsControl::SceneObjectTable table;
};
HM_REGISTER(TablePanel, "TablePanel")

enum class DoorCall { Open, Close, Knock };

// Writes each call it receives into heard as text, so a test can compare the order and the kind of
// argument in one go. Close has no entry, which is what the test of an unanswered call relies on.
class CallableDoor : public CallableBehaviour<DoorCall> {
    HM_TYPE(CallableDoor)
    std::vector<std::string> heard;
    void awake() override {
        // The entries capture this, so they are valid only as long as the component lives. The
        // test below calls without stepping a frame, so awake must have run by the time
        // addComponent returns.
        noArgMethodz.Add(DoorCall::Open, [this] { heard.push_back("open"); });
        argMethodz.Add(DoorCall::Knock, [this](const std::any& a) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, so
            // the list is tried first and a plain int second. A list of two gives "knock x2", the
            // int 3 gives "knock 3", and another type adds nothing.
            if (auto* list = std::any_cast<std::vector<std::any>>(&a)) {
                heard.push_back("knock x" + std::to_string(list->size()));
            } else if (auto* n = std::any_cast<int>(&a)) {
                heard.push_back("knock " + std::to_string(*n));
            }
        });
    }
};
HM_REGISTER(CallableDoor, "CallableDoor")

namespace {

using test::Playground;

// Keeps the order of the names passed in, so expected lists must follow that order too. It relies
// on find skipping inactive objects, which means a hidden object and one that does not exist look
// the same here.
std::vector<std::string> activeOf(Playground& p, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names) {
        if (p.world.find(n)) out.push_back(n);
    }
    return out;
}

TEST(GamePool, ReusesObjectsAndNeverHandsOutOneTwice) {
    Playground p;
    ASSERT_NE(p.load("pool.json"), nullptr);
    p.step();
    GamePool& pool = p.component<GamePool>("pool");
    hm::GameObject& owner = p.object("pool");

    hm::GameObject* first = pool.Create();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->parent(), &owner);
    EXPECT_EQ(first->name(), "bullet");
    // This is a world position, combining the owner's placement with the copy's local one, so
    // moving either in the fixture changes the expected numbers.
    EXPECT_EQ(first->transform().position(), glm::vec3(14, 10, 0)) << "keeps its local placement";

    pool.Delete(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.Create(), first);

    // A double return must leave the object waiting only once. If it were stored twice, again and
    // other would both be first, and two users would share one bullet.
    pool.Delete(first);
    pool.Delete(first);  // given back twice
    hm::GameObject* again = pool.Create();
    hm::GameObject* other = pool.Create();
    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);

    pool.Delete(other);
    // The pool still holds a reference to this object, so the next Create has to pass over the
    // dead entry. It cannot fall back on first, which is handed out at this point.
    p.world.destroy(other);  // dies while it waits in the pool
    p.step();
    hm::GameObject* fresh = pool.Create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->alive());
    EXPECT_NE(fresh, first);

    // This pool answers with an object that has no components, not with null. A model that was
    // destroyed is a different case and gives null, as checked below.
    hm::GameObject* bare = p.component<GamePool>("bare pool").Create();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->components().empty());

    hm::test::LogCapture capture;
    // Both first and fresh are still handed out, so nothing waits in the pool and the next Create
    // needs the model that has just gone.
    p.world.destroy(p.component<GamePool>("pool").Model.get());
    p.step();
    EXPECT_EQ(pool.Create(), nullptr) << "no model, no copies";
    EXPECT_TRUE(capture.contains("its model was destroyed"));
}

TEST(GamePool, WorksWhenAskedBeforeItStarted) {
    Playground p;
    hm::GameObject& owner = p.world.createObject("late pool");
    auto* pool = owner.addComponent<GamePool>();
    hm::GameObject* made = pool->Create();  // no frame has run, so start has not either
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &owner);
    pool->Delete(made);
    // The first frame runs the pool's start after an object was already given back. Start must not
    // drop what is waiting, or the last Create would deliver a new object.
    p.step();
    EXPECT_EQ(pool->Create(), made);
}

TEST(SceneObjectTable, StatesShowOnlyTheirMembers) {
    Playground p;
    ASSERT_NE(p.load("table.json"), nullptr);
    auto& table = p.component<TablePanel>("panel").table;
    const std::vector<std::string> all{"a", "b", "c", "old a"};

    // The list also holds c and "old a", so an object wrongly left open shows up as an extra name
    // in the result.
    table.SetState("pair");
    EXPECT_EQ(activeOf(p, all), (std::vector<std::string>{"a", "b"}))
        << "a name given twice closes both objects";
    table.SetState("");
    EXPECT_EQ(activeOf(p, all), (std::vector<std::string>{"a", "b"}));
    table.SetState("stray");  // empty pieces name nobody
    EXPECT_EQ(activeOf(p, all), (std::vector<std::string>{"c"}));
    table.OnlyOpenOne("b");
    EXPECT_EQ(activeOf(p, all), (std::vector<std::string>{"b"}));
    EXPECT_THROW(table.SetState("missing"), KeyNotFound);
    EXPECT_THROW(table.SetState("ghost"), KeyNotFound);

    table.StringWithNamez.clear();  // built once: later edits change nothing
    table.SetState("pair");
    EXPECT_EQ(activeOf(p, all), (std::vector<std::string>{"a", "b"}));
}

TEST(SceneObjectTable, CopiesPointAtTheirOwnMembers) {
    Playground p;
    ASSERT_NE(p.load("table.json"), nullptr);
    hm::GameObject& root = p.world.createObject("kit");
    hm::GameObject& lamp = p.world.createObject("lamp", &root);
    auto* panel = root.addComponent<TablePanel>();
    // The handle points at a child inside the tree about to be copied. The copy's table must refer
    // to the copied lamp; if it kept this handle, CloseAll on the copy would switch off the
    // original.
    panel->table.StringWithSceneObjectzImpoter = {{"lamp", lamp.handle()}};
    hm::GameObject* copy = p.world.instantiate(root);
    auto& copied = copy->getComponent<TablePanel>()->table;
    copied.CloseAll();
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_FALSE(copy->findChild("lamp")->activeSelf());
}

TEST(MessageCenter, OrderDuplicatesAndUnsubscribe) {
    MessageCenter center;
    std::string log;
    // Kept in named variables because unsubscribe is given the same value that was subscribed.
    MessageCenter::Method a = [&] { log += "a"; };
    MessageCenter::Method b = [&] { log += "b"; };
    center.trigger(10);  // nobody listens: nothing happens
    center.subscribe(1, a);
    center.subscribe(1, b);
    center.subscribe(1, a);
    // Calls follow the order of subscription and duplicates are kept, so a, b, a logs "aba".
    // Removing the last a then leaves "ab"; removing the first would leave "ba".
    center.trigger(1);
    EXPECT_EQ(log, "aba");
    log.clear();
    center.unsubscribe(1, a);  // the last occurrence goes
    center.trigger(1);
    EXPECT_EQ(log, "ab");
    center.unsubscribe(99, a);

    log.clear();
    MessageCenter::ObjectMethod withArg = [&](const std::any& x) {
        log += std::to_string(std::any_cast<int>(x));
    };
    // Topics with and without an argument are separate even under the same number. Here a and b
    // are still subscribed to 1, yet trigger(1, 7) logs only "7".
    center.subscribeObjectMethod(1, withArg);
    center.trigger(1, 7);
    EXPECT_EQ(log, "7");
    center.clearMethodDictionary();
    log.clear();
    center.trigger(1);
    center.trigger(1, 8);
    EXPECT_EQ(log, "8") << "one-object topics survive the clear";
}

TEST(MessageCenter, SubscribersMayUnsubscribeWhileCalled) {
    MessageCenter center;
    int calls = 0;
    MessageCenter::Method self;
    // Declared first and assigned afterwards, since the lambda captures self by reference and has
    // to name itself when it unsubscribes.
    self = [&] {
        ++calls;
        center.unsubscribe(3, self);
    };
    center.subscribe(3, self);
    center.subscribe(3, [&] { ++calls; });
    // The first trigger must reach both subscribers although the first removes itself during the
    // call, which gives 2. The second trigger reaches only the remaining one, for 3 in total.
    // Skipping a neighbour as the list shrinks would end at 2.
    center.trigger(3);
    center.trigger(3);
    EXPECT_EQ(calls, 3);
}

TEST(Sub, FindsActiveBehavioursAndLogsMisses) {
    Playground p;
    hm::test::LogCapture capture;
    EXPECT_EQ(Sub::Get<GamePool>(), nullptr);
    EXPECT_TRUE(capture.contains("找不到腳本[GamePool]，所以傳回null"));

    hm::GameObject& hidden = p.world.createObject("hidden");
    // The inactive pool is created before the active one, so a lookup that took the first match
    // and ignored the active flag could return the wrong one.
    hidden.addComponent<GamePool>();
    hidden.setActive(false);
    hm::GameObject& shown = p.world.createObject("shown");
    auto* visible = shown.addComponent<GamePool>();
    EXPECT_EQ(Sub::Get<GamePool>(), visible);

    // The handle starts empty and the lookup writes its result into it, so cache refers to visible
    // afterwards.
    hm::Handle<GamePool> cache;
    EXPECT_EQ(Sub::Get(cache), visible);
    EXPECT_EQ(cache.get(), visible);
    EXPECT_EQ(Sub::GetFrom<GamePool>("shown"), visible);
    EXPECT_EQ(Sub::GetFrom<GamePool>("nowhere"), nullptr);
    EXPECT_TRUE(capture.contains("找不到[nowhere]，所以傳回null。"));
    // Keep returns the component that is already there. The object has no TablePanel yet, so a
    // non-null answer on the next line means one was added.
    EXPECT_EQ(Sub::Keep<GamePool>(shown), visible);
    EXPECT_NE(Sub::Keep<TablePanel>(shown), nullptr);

    hm::GameObject& carried = p.world.createObject("carried");
    auto* kept = carried.addComponent<CallableDoor>();
    carried.dontDestroyOnLoad();
    EXPECT_EQ(Sub::Get<CallableDoor>(), kept) << "objects carried across scenes are found too";
}

TEST(CallableBehaviour, WeakCallReachesEveryCallableOfTheObject) {
    Playground p;
    hm::GameObject& door = p.world.createObject("door");
    auto* one = door.addComponent<CallableDoor>();
    auto* two = door.addComponent<CallableDoor>();
    basic::weakCall(&door, DoorCall::Open);
    basic::weakCall(&door, DoorCall::Knock, std::vector<std::any>{1, 2});
    // The argument reaches the handler as an any holding the int directly, which is the form its
    // second cast looks for.
    basic::weakCall(&door, DoorCall::Knock, std::any(3));
    basic::weakCall(&door, DoorCall::Close);  // no entry: ignored
    // The cast gives the null a type the template can work with. A null target must be ignored:
    // the expected list has no second "open".
    basic::weakCall(static_cast<hm::GameObject*>(nullptr), DoorCall::Open);
    const std::vector<std::string> expected{"open", "knock x2", "knock 3"};
    EXPECT_EQ(one->heard, expected);
    EXPECT_EQ(two->heard, expected);
}

TEST(Report, ColourTagsAndNullChecks) {
    hm::test::LogCapture capture;
    report::log(glm::vec4(1, 0, 0, 1), "hello");
    // Channels are scaled to 255 and written in hex: 0.5 becomes 127.5 and rounds to 128, which is
    // 80, while 0.2 becomes 51, which is 33. Alpha does not appear in the tag.
    report::log(glm::vec4(0.5f, 1, 0.2f, 1), "x");
    int value = 3;
    // Both outcomes of isNull write a line, "Null" or the value in brackets, whereas WarnNull
    // stays silent for a valid pointer. A new log call here shifts the expected lines below.
    EXPECT_TRUE(report::isNull(static_cast<int*>(nullptr)));
    EXPECT_FALSE(report::isNull(&value));
    EXPECT_FALSE(report::WarnNull(&value));
    report::logArrayJustObject(std::vector<int>{1, 2});
    report::logArrayWithIndexAndValue(std::vector<std::string>{"p", "q"});
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"<color=\"#FF0000\">hello</color>", "<color=\"#80FF33\">x</color>",
                                        "Null", "[3]有值", "1,2,", "0:p\n1:q\n"}));
}

TEST(Synchronous, DeferredCallsRunOnTheirClock) {
    Playground p;
    int after = 0, once = 0, looped = 0, until = 0;
    // At 0.02 s a frame, 0.1 s is about five frames: not yet due after two steps, past due after
    // ten.
    synchronous::CallAfterTime(
        nullptr, [&] { ++after; }, 0.1f);
    synchronous::Call(nullptr, [&] { ++once; });
    synchronous::CallLoopWithOver(
        nullptr, [&] { ++looped; }, [&] { return looped >= 3; });
    synchronous::CallLoopTimeWithOver(
        nullptr, [&] { ++until; }, [&] { return until >= 2; }, 0.05f);
    // No frame has run yet, so these three counts come from inside the calls themselves: the loops
    // run their action once at once and wait only before the repeats.
    EXPECT_EQ(once, 1);
    EXPECT_EQ(looped, 1);
    EXPECT_EQ(until, 1);
    EXPECT_EQ(p.world.find("system/synchronouser"), synchronous::synchronouser());
    p.step(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(looped, 3);
    p.step(8);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(until, 2);
    // Ten more frames must add nothing, since each call has finished: 1 + 1 + 3 + 2 = 7.
    p.step(10);
    EXPECT_EQ(after + once + looped + until, 7);
}

TEST(MultiTimer, EntriesRunOnTheirPeriodsAndDisabledOnesKeepTime) {
    Playground p;
    hm::GameObject& o = p.world.createObject("timers");
    auto* timers = o.addComponent<MultiTimer>();
    int everyFrame = 0, slow = 0;
    timers->Add("each", [&] { ++everyFrame; });
    timers->Add(
        "slow", [&] { ++slow; }, 1.0f);
    EXPECT_THROW(timers->Add("each", [] {}), DuplicateKey);
    timers->DicMethod["slow"]->enable = false;
    // Being static, the clock could carry a value over from another test, so it is set to zero
    // before the first pass.
    GameTimer::TotalTime = 0;
    for (int frame = 0; frame < 10; ++frame) {
        p.step();
        // Moved after the step, so the ten passes see 0 to 2.25 s and the pass following the loop
        // sees 2.5 s.
        GameTimer::TotalTime += 0.25f;
    }
    EXPECT_EQ(everyFrame, 10);
    EXPECT_EQ(slow, 0);
    timers->DicMethod["slow"]->enable = true;
    p.step();  // the period ran on while disabled (due at 1 s, 2 s, 3 s), so 2.5 s is not due
    EXPECT_EQ(slow, 0);
    // Landing exactly on the due time counts as due.
    GameTimer::TotalTime = 3.0f;
    p.step();
    EXPECT_EQ(slow, 1);
    // Two passes ran since the loop, bringing the count to 12; the step after this removal must
    // not add a thirteenth.
    timers->Remove("each");
    p.step();
    EXPECT_EQ(everyFrame, 12);
}

TEST(MultiTimer, ActionsThatAddAndRemoveEntriesTakeEffectInTheirOwnPass) {
    Playground p;
    auto* timers = p.world.createObject("timers").addComponent<MultiTimer>();
    std::vector<std::string> ran;
    timers->Add("first", [&] { ran.push_back("first"); });
    timers->Add("remover", [&] {
        ran.push_back("remover");
        timers->Remove("first");    // already run this pass
        timers->Remove("victim");   // not yet run: it does not run at all
        // The action goes on using its captures after this line, so the timer has to keep the
        // running callable alive until it returns.
        timers->Remove("remover");  // itself
        // An entry added during a pass waits for the next one and runs after the older entries,
        // hence "last" before "newcomer" in the second pass.
        timers->Add("newcomer", [&] { ran.push_back("newcomer"); });
    });
    timers->Add("victim", [&] { ran.push_back("victim"); });
    timers->Add("last", [&] { ran.push_back("last"); });
    p.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "remover", "last"}));
    ran.clear();
    p.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"last", "newcomer"}));
}

TEST(SceneObjectHelpers, ActiveFlagsAndDestroyedReferences) {
    Playground p;
    hm::GameObject& o = p.world.createObject("thing");
    hm::Handle<hm::GameObject> held = o.handle();
    SceneObjectController::CheckSetActive(&o, false);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(held));
    // An empty handle never referred to an object, so it does not count as destroyed.
    EXPECT_FALSE(SceneObjectExtensions::IsDestroyed(hm::Handle<hm::GameObject>()));
    // No step follows, so the handle must report the loss as soon as destroy returns.
    p.world.destroy(&o);
    EXPECT_TRUE(SceneObjectExtensions::IsDestroyed(held));
}

}  // namespace
}  // namespace game
