/*
 * Pins down how the containers behave at their edges: missing keys, duplicates, removal by value,
 * wrap-around and full caches. Several of them pair a keyed lookup with an order, and the tests
 * check both sides after each change, because some operations touch only one of them. Strict calls
 * throw KeyNotFound or DuplicateKey, while the Easy variants accept the same input. The caches are
 * driven past their limits to show which value is given up and when a new one is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/containers/data_cache.h"
#include "game/foundation/containers/easy_dictionary.h"
#include "game/foundation/containers/indexable_list.h"
#include "game/foundation/containers/multi_key_dictionary.h"
#include "game/foundation/containers/multiplexer.h"
#include "game/foundation/containers/qiv_list.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

std::vector<std::string> keysOf(const EasyDictionary<std::string, int>& d) {
    std::vector<std::string> out;
    for (const auto& [k, v] : d) out.push_back(k);
    return out;
}

TEST(EasyDictionary, ForgivingGetAndSetKeepInsertionOrder) {
    EasyDictionary<std::string, int> d;
    // A miss gives the value type's default and stores nothing, as the count on the next line
    // shows.
    EXPECT_EQ(d.EasyGet("missing"), 0);
    EXPECT_EQ(d.Count(), 0u);
    d.EasySet("b", 1);
    d.EasySet("a", 2);
    d.EasySet("c", 3);
    d.EasySet("b", 9);  // replaces in place, order stays
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d["b"], 9);
    EXPECT_THROW(d["B"], KeyNotFound);  // keys are case-sensitive
    EXPECT_THROW(d.Add("a", 5), DuplicateKey);
    // Unlike replacing a value, removing a key and setting it again moves it to the end.
    d.Remove("a");
    d.EasySet("a", 4);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"b", "c", "a"}));
}

TEST(EasyDictionary, ReverseLookupTakesTheFirstKeyInOrder) {
    EasyDictionary<std::string, int> d;
    d.Add("x", 7);
    d.Add("y", 5);
    d.Add("z", 5);
    bool find = true;
    EXPECT_EQ(d.GetKeyByValue(5, find), "y");
    EXPECT_TRUE(find);
    // A miss returns a default-made key, so a caller has to read the flag to know whether the
    // value was there.
    EXPECT_EQ(d.GetKeyByValue(42, find), "");
    EXPECT_FALSE(find);
    // Both y and z hold 5, but only the first in order is removed. Asking for a value nobody holds
    // changes nothing.
    d.RemoveByValue(5);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"x", "z"}));
    d.RemoveByValue(42);
    EXPECT_EQ(d.Count(), 2u);
}

TEST(EasyDictionary, SceneObjectsCanBeKeys) {
    hm::test::ManualWorld w;
    hm::GameObject& room = w.world.createObject("room");
    hm::GameObject& hall = w.world.createObject("hall");
    EasyDictionary<hm::Handle<hm::GameObject>, int> doors;
    doors.EasySet(room.handle(), 2);
    doors.EasySet(hall.handle(), 1);
    EXPECT_EQ(doors.EasyGet(room.handle()), 2);
    EXPECT_EQ(doors.GetKeyByValue(1), hall.handle());
    w.world.destroy(&room);
    EXPECT_EQ(doors.EasyGet(room.handle()), 2) << "keys are identities, not liveness";
}

TEST(IndexableList, EasyGetGrowsBothSidesAndEasySetTouchesOnlyTheMap) {
    IndexableList<std::string, int> l;
    // Here a miss does store the default, in the map and in the sequence, unlike EasyDictionary.
    EXPECT_EQ(l.EasyGet("k"), 0);
    EXPECT_EQ(l.dic.Count(), 1u);
    EXPECT_EQ(l.Length(), 1);
    l.Add("a", 10);
    // Only the map is written: l["a"] reads 20 while the sequence keeps 10, so the two sides may
    // disagree afterwards.
    l.EasySet("a", 20);
    EXPECT_EQ(l["a"], 20);
    EXPECT_EQ(l.list, (std::vector<int>{0, 10}));
    EXPECT_EQ(l.Length(), 2);
    EXPECT_THROW(l["nope"], KeyNotFound);
}

TEST(IndexableList, DuplicateAddLeavesTheSequenceAlone) {
    IndexableList<std::string, int> l;
    l.Add("a", 1);
    // The key has to be checked before the sequence is touched, or a failed call would leave a
    // value there that no key owns.
    EXPECT_THROW(l.Add("a", 2), DuplicateKey);
    EXPECT_THROW(l.InsertAt(0, "a", 3), DuplicateKey);
    EXPECT_EQ(l.list, (std::vector<int>{1}));
    l.InsertAt(0, "b", 4);
    EXPECT_EQ(l.list, (std::vector<int>{4, 1}));
    EXPECT_EQ(l.IndexOf(1), 1);
    EXPECT_EQ(l.IndexOf(9), -1);
}

TEST(IndexableList, RemovalsByValueTakeOneEntryAndOneOccurrence) {
    IndexableList<std::string, int> l;
    l.Add("a", 5);
    l.Add("b", 6);
    l.Add("c", 5);
    // Keys a and c both hold 5. The first entry and the first occurrence go, turning 5, 6, 5 into
    // 6, 5 and leaving c in place.
    l.RemoveByValue(5);
    EXPECT_EQ(l.list, (std::vector<int>{6, 5}));
    EXPECT_FALSE(l.dic.ContainsKey("a"));
    EXPECT_TRUE(l.dic.ContainsKey("c"));

    // Removal by position also drops the key holding that value, here b with 6.
    l.RemoveAt(0);
    EXPECT_EQ(l.list, (std::vector<int>{5}));
    EXPECT_FALSE(l.dic.ContainsKey("b"));
    l.RemoveByKey("c");
    EXPECT_EQ(l.Length(), 0);
    EXPECT_THROW(l.RemoveByKey("c"), KeyNotFound);
}

TEST(qivList, EnqueueFrontDequeueBackPopFront) {
    qivList<int> q;
    EXPECT_EQ(q.LastIndex(), -1);
    q.Enqueue(1);
    q.Enqueue(2);
    q.Enqueue(3);
    // Enqueue inserts at index 0, so the newest value comes first. Dequeue takes the oldest from
    // the back, Pop the newest from the front, which leaves 2.
    EXPECT_EQ(q.ToString(), "0:3\n1:2\n2:1\n");
    EXPECT_EQ(q.Dequeue(), 1);
    EXPECT_EQ(q.Pop(), 3);
    EXPECT_EQ(q.GetAndRemove(0), 2);
    EXPECT_TRUE(q.empty());
}

TEST(Multiplexer, ShiftsWrapAroundTheArray) {
    Multiplexer<char> m;
    m.arr = {'a', 'b', 'c'};
    m.i = 2;
    m.RightShift(1);
    EXPECT_EQ(m.i, 0);
    // Four to the left of 0 is -4, which wraps to 2 in an array of three. Seven to the right of 0
    // further down wraps to 1, the 'b'.
    m.LeftShift(4);
    EXPECT_EQ(m.i, 2);
    EXPECT_EQ(m.Get(), 'c');
    m.SetIndexZero();
    m.RightShift(7);
    EXPECT_EQ(m.Get(), 'b');
    m.SetIndexLast();
    EXPECT_EQ(m.i, 2);
    Multiplexer<char> empty;
    EXPECT_THROW(empty.RightShift(1), std::runtime_error);  // the loop guard, not a hang
}

TEST(MultiKeyDictionary, IndexerCreatesButContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, float> m;
    EXPECT_FALSE(m.ContainsKey("x", 1));
    EXPECT_EQ(m.Count(), 0u);
    m["x"].EasySet(1, 2.5f);
    EXPECT_EQ(m.Count(), 1u);
    EXPECT_TRUE(m.ContainsKey("x", 1));
    EXPECT_FALSE(m.ContainsKey("x", 2));
    // Evaluated only for its side effect: the bare indexer adds an empty inner dictionary.
    m["y"];
    EXPECT_EQ(m.Count(), 2u);
}

TEST(CycleCache, KeepsAtMostMaxAndHandsOutOldestFirst) {
    int made = 0;
    data::CycleCache<int> cache([&] { return 1000 + made++; });
    // One more than the limit of 100. The value turned away is the last one, 100, since the reads
    // below still return 0 to 99.
    for (int v = 0; v < 101; ++v) cache.Recycle(v);
    EXPECT_EQ(cache.buffer.size(), 100u);
    for (int v = 0; v < 100; ++v) EXPECT_EQ(cache.Get(), v);
    EXPECT_EQ(made, 0);
    // With the buffer empty the factory is called, and its values start at 1000 so they cannot be
    // mistaken for recycled ones.
    EXPECT_EQ(cache.Get(), 1000);
    EXPECT_EQ(made, 1);

    cache.Unlimit = true;
    for (int v = 0; v < 150; ++v) cache.Recycle(v);
    EXPECT_EQ(cache.buffer.size(), 150u);
    cache.Clear();
    EXPECT_TRUE(cache.buffer.empty());
}

TEST(ResourceCache, EvictsByOldestStoredValue) {
    data::ResourceCache<int> c;
    c.Max = 2;
    c.Storage("a", 1);
    c.Storage("b", 2);
    c.Storage("c", 3);
    EXPECT_FALSE(c.Contain("a"));
    EXPECT_EQ(c.Get("b"), 2);
    EXPECT_EQ(c["c"], 3);
    EXPECT_THROW(c.Get("a"), KeyNotFound);

    data::ResourceCache<int> d;
    d.Max = 2;
    d.Storage("a", 1);
    // Storing under a name again does not add a name, so a and b together still fit within Max and
    // nothing is evicted before c.
    d.Storage("a", 2);
    d.Storage("b", 3);
    d.Storage("c", 4);  // evicts the value 1, which no name holds any more
    EXPECT_TRUE(d.Contain("a"));
    EXPECT_TRUE(d.Contain("b"));
    EXPECT_TRUE(d.Contain("c"));
}

}  // namespace
}  // namespace game
