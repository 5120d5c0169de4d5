/*
 * Tests one save slot's life: writing the two global tables and the scene name, reading them back,
 * and refusing a slot that is damaged or could not be written. Save takes its data from the
 * DataCenter tables and the active scene; justLoad puts a slot into the tables, and LoadAndRun
 * also enters its scene through a hook. Tests therefore fill the tables, save, overwrite the
 * tables with other data and load, so that leftovers show. After a successful Save, writes are
 * held back until a flush, which decides when a second connection can see them.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/persistence/saving/slot_content.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/game/saving/store_dump.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

class Slots : public SavingTest {
  protected:
    // The base SetUp goes first because it clears the hooks set here. Save needs an active scene,
    // and the goToScene hook records the name in place of a real scene change.
    void SetUp() override {
        SavingTest::SetUp();
        w.world.setActiveScene(w.world.createScene("ward", 0));
        SaveSystem::hooks().sceneKnown = [](std::string_view name) {
            return name == "ward" || name == "cellar";
        };
        SaveSystem::hooks().goToScene = [this](const std::string& name) { scenesEntered.push_back(name); };
    }

    // Entries keep the order given here, and the tests compare them in that order.
    static void setTables(std::vector<std::pair<std::string, bool>> bools,
                          std::vector<std::pair<std::string, float>> floats) {
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        for (auto& [k, v] : bools) DataCenter::GlobalDataBoolTable.add(k, v);
        for (auto& [k, v] : floats) DataCenter::GlobalDataFloatTable.add(k, v);
    }

    hm::test::ManualWorld w;
    std::vector<std::string> scenesEntered;
};

TEST_F(Slots, WritesTheGoldenKeysAndReadsThemBack) {
    setTables({{"a", true}, {"b", false}}, {{"ep", 3}, {"系統-選擇", 0.5f}});
    SaveSystem slot(2);
    // No captureScreen hook is set, so SaveScreen records the screen size but makes no picture.
    SaveSystem::hooks().screenSize = [] { return std::pair{1366, 768}; };
    ASSERT_TRUE(slot.Save());
    slot.SaveScreen();
    // setChapter comes last because it also flushes: the dump below reads the file, where the
    // screen size could otherwise still be pending.
    slot.setChapter(4);
    EXPECT_EQ(dumpStore(storeFile()), readFixture("slot-2.txt"));

    // A slot file as players keep it loads into the tables.
    std::filesystem::remove(storeFile());
    reopen();
    loadDump(*store, readFixture("slot-2.txt"));
    DataCenter::GlobalDataBoolTable.clear();
    DataCenter::GlobalDataFloatTable.clear();
    ASSERT_TRUE(slot.LoadAndRun());
    EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable),
              (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}}));
    EXPECT_EQ(entries(DataCenter::GlobalDataFloatTable),
              (std::vector<std::pair<std::string, float>>{{"ep", 3.0f}, {"系統-選擇", 0.5f}}));
    EXPECT_EQ(slot.LoadChapter(), 4);
    EXPECT_EQ(scenesEntered, std::vector<std::string>{"ward"});
}

TEST_F(Slots, ASlotSavedBeforeChecksumsLoadsAndGetsOneAtItsNextSave) {
    loadDump(*store, readFixture("slot-2-before-checksum.txt"));
    SaveSystem slot(2);
    hm::test::LogCapture log;
    ASSERT_TRUE(slot.justLoad());
    // A slot without a checksum is accepted, but the log has to say so.
    EXPECT_TRUE(log.contains("沒有校驗碼"));
    EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable),
              (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}}));
    ASSERT_TRUE(slot.Save());
    // Save alone brings the old dump to the golden state, so the values it does not write itself
    // must survive from the old dump.
    EXPECT_EQ(dumpStore(storeFile()), readFixture("slot-2.txt"));
}

TEST_F(Slots, OddKeysAndExactFloatsRoundTrip) {
    // Table keys are stored as values under numbered names such as global-data-bool-table-1-key. A
    // key with colons, an empty one, or one spelled like this slot's own exist entry therefore
    // cannot clash with the store's names.
    std::vector<std::pair<std::string, bool>> bools = {{"第一章-門已開", true},
                                                       {"", false},
                                                       {"a:b", true},
                                                       {"save-block-3:exist", false},
                                                       {" spaced ", true}};
    // Values that a conversion through decimal text or a comparison with zero could change: a
    // signed zero, a denormal, an infinity and a NaN with a payload.
    std::vector<std::pair<std::string, float>> floats = {
        {"ep", 7},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"infinite", -std::numeric_limits<float>::infinity()},
        {"not a number", std::bit_cast<float>(0x7fc00001u)},
        {"", 1e-30f},
    };
    setTables(bools, floats);
    SaveSystem slot(3);
    ASSERT_TRUE(slot.Save());
    reopen();
    setTables({{"stale", true}}, {});
    ASSERT_TRUE(slot.justLoad());
    EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable), bools);
    auto loaded = entries(DataCenter::GlobalDataFloatTable);
    // Stops here on a size mismatch, since the loop below indexes loaded by the positions in
    // floats.
    ASSERT_EQ(loaded.size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(loaded[i].first, floats[i].first);
        // Compared as bits because NaN is unequal to itself and -0.0 equals 0.0, so a plain
        // comparison would fail on the one and miss a lost sign on the other.
        EXPECT_EQ(bits(loaded[i].second), bits(floats[i].second)) << floats[i].first;
    }
}

TEST_F(Slots, ASmallerSaveReplacesALargerOne) {
    setTables({{"x", true}, {"y", true}, {"z", false}}, {{"ep", 2}, {"n", 5}});
    SaveSystem slot(1);
    ASSERT_TRUE(slot.Save());
    setTables({{"only", true}}, {});
    ASSERT_TRUE(slot.Save());
    // The saved float table is empty, so loading it has to remove live as well: a count of 0 is
    // valid data, not a missing table.
    setTables({}, {{"live", 1}});
    ASSERT_TRUE(slot.justLoad());
    EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable),
              (std::vector<std::pair<std::string, bool>>{{"only", true}}));
    EXPECT_TRUE(DataCenter::GlobalDataFloatTable.empty());
    // The higher-numbered keys of the larger save stay; the count decides what is read.
    EXPECT_TRUE(f::isExist("save-block-1:global-data-bool-table-2-key"));
}

TEST_F(Slots, SlotsMinusOneThreeAndThirteenAreIndependent) {
    // 3 and 13 end in the same digit and -1 brings its own minus sign, so slot numbers that were
    // mixed up in key names would show. The values differ too: ep is -1, 3 and 13, the chapters
    // are 99, 103 and 113.
    for (int n : {-1, 3, 13}) {
        setTables({{"slot " + std::to_string(n), true}}, {{"ep", static_cast<float>(n)}});
        SaveSystem slot(n);
        ASSERT_TRUE(slot.Save());
        slot.setChapter(n + 100);
    }
    // The first hyphen is the separator and the second is the minus sign.
    EXPECT_TRUE(f::isExist("save-block--1:Chapter"));
    EXPECT_FALSE(SaveSystem(4).IsExit());
    for (int n : {-1, 3, 13}) {
        SaveSystem slot(n);
        EXPECT_TRUE(slot.IsExit());
        ASSERT_TRUE(slot.justLoad());
        EXPECT_TRUE(DataCenter::GlobalDataBoolTable.contains("slot " + std::to_string(n)));
        EXPECT_EQ(DataCenter::GlobalDataBoolTable.size(), 1u);
        EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ep"), static_cast<float>(n));
        EXPECT_EQ(slot.LoadChapter(), n + 100);
    }
}

TEST_F(Slots, AfterASaveWritesWaitForTheNextFlush) {
    setTables({{"a", true}}, {});
    SaveSystem slot(0);
    ASSERT_TRUE(slot.Save());
    // Save commits its own data and then leaves immediate saving off, so a later write stays in
    // memory until something flushes.
    EXPECT_FALSE(f::InTimeSave);
    EXPECT_TRUE(f::DebugMode);
    EXPECT_TRUE(onDisk()->getInt("save-block-0:exist"));

    f::intBook["playCount"] = 5;
    EXPECT_FALSE(onDisk()->hasKey("playCount"));
    slot.setChapter(2);
    auto disk = onDisk();
    // setChapter commits the whole pending batch, so the earlier playCount arrives on disk with
    // the chapter.
    EXPECT_EQ(disk->getInt("playCount"), 5);
    EXPECT_EQ(disk->getInt("save-block-0:Chapter"), 2);
}

// Each case damages a good slot 1 the way a torn write, a flipped bit or a hand edit could.
struct Damage {
    const char* what;
    std::function<void(hm::platform::PrefStore&)> apply;
    const char* why = "";  // part of the logged reason, when the case is about one check
};

TEST_F(Slots, ADamagedSlotLeavesTheLiveTablesUnchanged) {
    const std::string b = "save-block-1:global-data-bool-table-";
    const std::string fl = "save-block-1:global-data-float-table-";
    const char* mismatch = "do not match the slot's checksum";
    // The good slot holds bool 0 = a:true, bool 1 = b:false and float 0 = ep:4. So writing a to
    // bool key 1 repeats a key, and a count of 3 points past the last bool. The final group keeps
    // a valid structure, so just the checksum can refuse it, even where a bool stored as 3 would
    // still read as true.
    std::vector<Damage> cases = {
        {"exist is 0", [](auto& s) { s.setInt("save-block-1:exist", 0); }},
        {"exist is text", [](auto& s) { s.setString("save-block-1:exist", "1"); }},
        {"no exist", [](auto& s) { s.deleteKey("save-block-1:exist"); }},
        {"no bool count", [&](auto& s) { s.deleteKey(b + "count"); }},
        {"negative count", [&](auto& s) { s.setInt(fl + "count", -1); }},
        {"absurd count", [&](auto& s) { s.setInt(fl + "count", 1 << 30); }},
        {"count beyond the entries", [&](auto& s) { s.setInt(b + "count", 3); }},
        {"missing key", [&](auto& s) { s.deleteKey(b + "1-key"); }},
        {"missing value", [&](auto& s) { s.deleteKey(fl + "0-value"); }},
        {"float value as text", [&](auto& s) { s.setString(fl + "0-value", "2"); }},
        {"bool value as float", [&](auto& s) { s.setFloat(b + "0-value", 1); }},
        {"repeated key", [&](auto& s) { s.setString(b + "1-key", "a"); }},
        {"no scene", [](auto& s) { s.deleteKey("save-block-1:player-scene-name"); }},
        {"empty scene", [](auto& s) { s.setString("save-block-1:player-scene-name", ""); }},
        // With a checksum that matches, so that the build-list check is the one that refuses it.
        {"scene not built",
         [](auto& s) {
             s.setString("save-block-1:player-scene-name", "../../etc");
             // Same contents as the good slot, so the new checksum differs only through the scene
             // name.
             OrderedTable<bool> bools;
             bools.add("a", true);
             bools.add("b", false);
             OrderedTable<float> floats;
             floats.add("ep", 4);
             s.setString("save-block-1:checksum", slotChecksum("../../etc", bools, floats));
         },
         "not in the build list"},
        // Well-formed records that SQLite cannot tell from the real ones.
        {"a renamed switch", [&](auto& s) { s.setString(b + "0-key", "c"); }, mismatch},
        {"a switch turned on", [&](auto& s) { s.setInt(b + "1-value", 1); }, mismatch},
        {"a bool stored as 3", [&](auto& s) { s.setInt(b + "0-value", 3); }, mismatch},
        {"a changed number", [&](auto& s) { s.setFloat(fl + "0-value", 4.5f); }, mismatch},
        {"another scene", [](auto& s) { s.setString("save-block-1:player-scene-name", "cellar"); }, mismatch},
        {"a changed checksum", [](auto& s) { s.setString("save-block-1:checksum", "0000000000000000"); },
         mismatch},
        {"a checksum of another kind", [](auto& s) { s.setInt("save-block-1:checksum", 7); }, mismatch},
    };
    for (const Damage& damage : cases) {
        // Damage stays in the store, so a good slot is saved again before each case. Otherwise one
        // case could fail because of the one before.
        setTables({{"a", true}, {"b", false}}, {{"ep", 4}});
        ASSERT_TRUE(SaveSystem(1).Save());
        // Changes the store that f reads from, so the damage is visible to the load without a
        // flush.
        damage.apply(*store);
        // Differs from the saved slot, so a partial load would show up in either table.
        setTables({{"progress", true}}, {{"ep", 9}});
        hm::test::LogCapture log;
        EXPECT_FALSE(SaveSystem(1).LoadAndRun()) << damage.what;
        EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable),
                  (std::vector<std::pair<std::string, bool>>{{"progress", true}}))
            << damage.what;
        EXPECT_EQ(entries(DataCenter::GlobalDataFloatTable),
                  (std::vector<std::pair<std::string, float>>{{"ep", 9.0f}}))
            << damage.what;
        EXPECT_TRUE(log.contains("1- Load failed")) << damage.what;
        EXPECT_TRUE(log.contains(damage.why)) << damage.what;
    }
    // A refused load must not change the scene either; this covers all the cases above.
    EXPECT_TRUE(scenesEntered.empty());
    EXPECT_FALSE(SaveSystem(8).justLoad());
}

TEST_F(Slots, ASaveThatCannotReachTheDiskSaysSoAndTheOldSlotStays) {
    setTables({{"old", true}}, {{"ep", 1}});
    ASSERT_TRUE(SaveSystem(0).Save());
    // The connection is closed before fork, because an SQLite connection must not be carried into
    // a child process. Parent and child each open their own.
    store.reset();
    f::useStore(nullptr);
    // 16 KiB of room is enough to open the store but not for 5000 new entries.
    auto limit = static_cast<rlim_t>(std::filesystem::file_size(storeFile()) + 16 * 1024);

    // As on a full disk: no file may grow past the limit while the much larger save is written.
    pid_t child = ::fork();
    if (child == 0) {
        // The default action of SIGXFSZ would kill the child. Ignored, it lets the write fail with
        // an error that Save has to report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        hm::log::setEnabled(false);
        hm::platform::PrefStore full(storeFile());
        f::useStore(&full);
        DataCenter::GlobalDataBoolTable.clear();
        // The world was copied by fork, so there is an active scene and the size limit is what
        // makes Save fail. _exit leaves without running destructors or the rest of the test run in
        // the child.
        for (int i = 0; i < 5000; ++i) DataCenter::GlobalDataBoolTable.add("new-" + std::to_string(i), true);
        ::_exit(SaveSystem(0).Save() ? 0 : 7);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so this is checked before reading one.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "the failed save was reported as done";

    reopen();
    ASSERT_TRUE(SaveSystem(0).justLoad());
    EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable),
              (std::vector<std::pair<std::string, bool>>{{"old", true}}));
}

using NoActiveScene = SavingTest;

// Uses the plain fixture, which has no world, so Save finds no scene name to record and must
// refuse before touching the slot. The load at the end also shows that justLoad works with no
// sceneKnown hook set.
TEST_F(NoActiveScene, ASaveIsRefusedAndTheOldSlotKept) {
    loadDump(*store, readFixture("slot-2.txt"));
    DataCenter::GlobalDataBoolTable.add("newer", true);
    EXPECT_FALSE(SaveSystem(2).Save());
    EXPECT_EQ(dumpStore(storeFile()), readFixture("slot-2.txt"));
    ASSERT_TRUE(SaveSystem(2).justLoad());
    EXPECT_FALSE(DataCenter::GlobalDataBoolTable.contains("newer"));
}

}  // namespace
}  // namespace game::test
