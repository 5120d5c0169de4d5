/*
 * Exercises PrefStore against real files in temporary folders, mostly by writing with one store
 * and reading with another, so that the answer comes from disk and not from the first store's
 * cache. Later tests hand it damaged, empty, locked and unwritable files and check three things
 * together: the health it reports, whether a write is refused, and what became of the files.
 * Parameterised cases carry a function that spoils the file before the store opens it.
 */
#include "engine/platform/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/as_player.h"

namespace hm::platform {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// The keys cover the awkward inputs: empty, non-ASCII, control characters, SQL text, and two that
// differ only in case. The string value with length 3 holds a zero byte in the middle, which must
// survive as well.
TEST(PrefStore, KeysAndValuesRoundTripThroughTheFile) {
    TempFolder dir;
    const std::vector<std::pair<std::string, PrefStore::Value>> cases = {
        {"LanguageSystem.NowLanguageIndex", int32_t{41}},
        {"存檔-章節", std::string("第一章：霧中的房子")},
        {"", int32_t{7}},
        {"save-block-2:ep", 3.5f},
        {"Case", int32_t{1}},
        {"case", int32_t{2}},
        {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
        {"tab\tnew\nline", std::string("a\0b", 3)},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"empty-text", std::string()},
    };
    {
        PrefStore store(dir / "prefs.sqlite");
        for (const auto& [key, value] : cases) EXPECT_TRUE(store.set(key, value)) << key;
    }
    // The writing store was destroyed with its block, so these reads can only be served from the
    // file.
    PrefStore reopened(dir / "prefs.sqlite");
    for (const auto& [key, value] : cases) {
        ASSERT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.get(key), value) << key;
    }
    EXPECT_EQ(reopened.getInt("Case"), 1);
    EXPECT_EQ(reopened.getInt("case"), 2);
    // "Case" and "case" are separate entries, and a third spelling must match neither.
    EXPECT_FALSE(reopened.hasKey("CASE"));
}

TEST(PrefStore, FloatsComeBackBitExact) {
    TempFolder dir;
    const std::vector<uint32_t> bits = {
        0x3dcccccdu,  // 0.1f
        0x80000000u,  // -0
        0x00000001u,  // smallest subnormal
        0x7f7fffffu,  // largest finite
        0x7f800000u,  // +inf
        0xff800000u,  // -inf
        0x7fc12345u,  // NaN with a payload
    };
    {
        PrefStore store(dir / "prefs.sqlite");
        // Bits are compared instead of floats because a NaN never equals itself and -0 equals +0,
        // so a float comparison would fail on the one and miss the loss of the other.
        for (size_t i = 0; i < bits.size(); ++i)
            store.setFloat("f" + std::to_string(i), std::bit_cast<float>(bits[i]));
    }
    PrefStore reopened(dir / "prefs.sqlite");
    for (size_t i = 0; i < bits.size(); ++i) {
        // The default 99.0f has none of the listed bit patterns, so a missing key cannot pass for
        // a stored value.
        EXPECT_EQ(std::bit_cast<uint32_t>(reopened.getFloat("f" + std::to_string(i), 99.0f)), bits[i]) << i;
    }
}

// A value is never converted between kinds: the int 3 under "count" reads as the float default
// -1.0, not as 3.0, and 0.25 under "volume" reads as the int default.
TEST(PrefStore, MissingKeyOrOtherKindGivesTheDefault) {
    TempFolder dir;
    PrefStore store(dir / "prefs.sqlite");
    store.setFloat("volume", 0.25f);
    store.setInt("count", 3);
    EXPECT_EQ(store.getInt("volume"), 0);
    EXPECT_EQ(store.getInt("volume", 7), 7);
    EXPECT_EQ(store.getString("count", "none"), "none");
    EXPECT_EQ(store.getFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store.getFloat("absent"), 0.0f);
    EXPECT_EQ(store.getString("absent"), "");
    // A new kind replaces the old one under the same key.
    store.setString("count", "three");
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getString("count"), "three");
}

TEST(PrefStore, DeletesReachTheFile) {
    TempFolder dir;
    {
        PrefStore store(dir / "prefs.sqlite");
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setInt("c", 3);
        // The delete goes through the same automatic flush as the writes; the next block opens the
        // file anew to see it.
        store.deleteKey("b");
    }
    {
        PrefStore store(dir / "prefs.sqlite");
        EXPECT_TRUE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("b"));
        // Delete-all and new writes in the same flush: only the new writes remain.
        store.setAutoFlush(false);
        // Order matters within the batch: the delete covers "a" and "c" from the file, while "d",
        // set after it, has to survive the one flush that carries both.
        store.deleteAll();
        store.setInt("d", 4);
        // Checked before the flush, so the cache must already hide keys that are still in the
        // file.
        EXPECT_FALSE(store.hasKey("a"));
        ASSERT_TRUE(store.flush());
    }
    PrefStore store(dir / "prefs.sqlite");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(store.getInt("d"), 4);
}

TEST(PrefStore, WithoutAutoFlushNothingReachesTheFileUntilFlushed) {
    TempFolder dir;
    PrefStore writer(dir / "prefs.sqlite");
    writer.setAutoFlush(false);
    writer.setInt("ep", 4);
    writer.setString("save-block-1:scene", "hall");
    EXPECT_EQ(writer.getInt("ep"), 4);  // readable from the cache at once
    EXPECT_TRUE(writer.hasPendingChanges());
    // A second store on the same file sees only what was committed, which makes it the witness
    // that "ep" is still held in the writer's memory.
    EXPECT_FALSE(PrefStore(dir / "prefs.sqlite").hasKey("ep"));

    ASSERT_TRUE(writer.flush());
    EXPECT_FALSE(writer.hasPendingChanges());
    PrefStore reader(dir / "prefs.sqlite");
    EXPECT_EQ(reader.getInt("ep"), 4);
    EXPECT_EQ(reader.getString("save-block-1:scene"), "hall");

    writer.setAutoFlush(true);
    writer.setInt("ep", 5);
    // With automatic flushing back on, the change is on disk once setInt returns, while the writer
    // is still open.
    EXPECT_EQ(PrefStore(dir / "prefs.sqlite").getInt("ep"), 5);
}

// One way to ruin a store file. The function gets the path before any store under test has opened
// it and creates the file itself.
struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes of the struct.
    friend void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }
};

class PrefStoreCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefStoreCorrupt, IsMovedAsideAndKeptWhileAFreshStoreStarts) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    GetParam().spoil(file);
    // Both files are read before the store opens, since opening renames them and the original
    // bytes are needed for comparison with the moved copies.
    std::string before = readFile(file);
    std::string journal = readFile(file.string() + "-wal");

    std::vector<std::string> lines;
    int sink = log::addSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    {
        PrefStore store(file);
        // Removed as soon as the constructor has run, so the count below covers opening alone, and
        // the sink cannot outlive the vector it refers to.
        log::removeSink(sink);
        ASSERT_TRUE(store.writable());
        EXPECT_EQ(store.health(), PrefStore::Health::MovedAside);
        ASSERT_FALSE(store.movedAsideTo().empty());
        EXPECT_TRUE(std::filesystem::exists(store.movedAsideTo()));
        EXPECT_EQ(readFile(store.movedAsideTo()), before);
        // Applies only to cases that have a journal. It must sit next to the moved file under the
        // same name plus "-wal", the name by which SQLite pairs the two.
        if (!journal.empty()) {
            EXPECT_EQ(readFile(store.movedAsideTo().string() + "-wal"), journal)
                << "the journal travels along";
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(store.movedAsideTo().string()), std::string::npos) << lines[0];
        EXPECT_TRUE(store.setInt("fresh", 1));
    }
    // The replacement must be an ordinary store: opened again, it is healthy and holds the value
    // written after the move.
    PrefStore reopened(file);
    EXPECT_EQ(reopened.health(), PrefStore::Health::Ok);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreCorrupt,
    ::testing::Values(CorruptCase{"Garbage",
                                  [](const auto& file) { writeFile(file, std::string(8192, 'x')); }},
                      CorruptCase{"DamagedPages",
                                  [](const auto& file) {
                                      {
                                          // The inner block closes this store before its bytes are
                                          // read back. 500 values of 200 characters come to
                                          // 100,000 bytes, well above the 16,384 that the size
                                          // check asks for.
                                          PrefStore store(file);
                                          store.setAutoFlush(false);
                                          for (int i = 0; i < 500; ++i)
                                              store.setString("k" + std::to_string(i), std::string(200, 'v'));
                                          store.flush();
                                      }
                                      std::string bytes = readFile(file);
                                      ASSERT_GT(bytes.size(), 4 * 4096u);
                                      // Overwrites bytes 4096 to 12287 and leaves the first 4096
                                      // alone, so the file still starts with a valid SQLite header
                                      // and the damage lies further in.
                                      for (size_t i = 4096; i < 3 * 4096; ++i)
                                          bytes[i] = static_cast<char>(i * 7);
                                      writeFile(file, bytes);
                                  }},
                      // SQLite would delete the journal, the only copy of the data.
                      CorruptCase{"EmptyWithAJournal",
                                  [](const auto& file) {
                                      // The main file has no bytes at all, so the journal is the
                                      // only thing worth keeping; the test then compares its moved
                                      // copy byte for byte.
                                      writeFile(file, "");
                                      writeFile(file.string() + "-wal", std::string(4096, 'w'));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// What a first run killed between creating the file and writing its header leaves: nothing is lost,
// but the player is told instead of finding an empty store without a word.
TEST(PrefStore, AnEmptyFileIsReportedAndUsed) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    writeFile(file, "");
    {
        PrefStore store(file);
        // Unlike a damaged file, an empty one is used in place: a problem is reported but nothing
        // is moved. After one write, the next open finds it Ok.
        EXPECT_EQ(store.health(), PrefStore::Health::Empty);
        EXPECT_FALSE(store.problem().empty());
        EXPECT_TRUE(store.movedAsideTo().empty());
        EXPECT_TRUE(store.setInt("fresh", 1));
    }
    PrefStore reopened(file);
    EXPECT_EQ(reopened.health(), PrefStore::Health::Ok);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
}

// Every file in the folder with its bytes: what "left untouched" is checked against.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    // Relative paths as keys in a sorted map make two snapshots comparable whatever order the
    // directory is walked in. Folders get a marker, so one that appears or vanishes also shows up.
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = std::filesystem::relative(entry.path(), folder).string();
        out[name] = entry.is_regular_file() ? readFile(entry.path()) : "<folder>";
    }
    return out;
}

// The store is closed on return, so callers can change the file's mode, lock it or snapshot it
// without a connection of this process in the way.
void storeHall(const std::filesystem::path& file) {
    PrefStore store(file);
    store.setString("save-block-1:player-scene-name", "hall");
}

struct UntouchedCase {
    const char* name;
    // Makes the store one the player cannot write; runs as the test's own user (root in CI).
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> spoil;
    // What opening the spoiled store must report; it also decides which further checks apply to
    // the case.
    PrefStore::Health health;
    friend void PrintTo(const UntouchedCase& c, std::ostream* out) { *out << c.name; }
};

class PrefStoreUntouched : public ::testing::TestWithParam<UntouchedCase> {};

// The store is opened by the player (see as_player.h): it reads what it can, saves nothing, and
// leaves every file exactly as it was.
TEST_P(PrefStoreUntouched, IsLeftAsItIsAndRefusesToFlush) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    // Has to come before the spoiling, which may then tighten the folder's mode; the other way
    // round, this 0755 would undo a case's 0555.
    hm::test::handToPlayer(dir.path(), 0755);
    GetParam().spoil(dir.path(), file);
    auto before = folderContents(dir.path());

    // The outcome comes back as a number, so each check has its own: 0 is success, 20 to 50 name
    // the failed step, 90 means the setup had no effect, and 10 plus the health value shows which
    // wrong health was reported.
    int result = hm::test::runAsPlayer([&] {
        bool folderWritable = ::access(dir.path().c_str(), W_OK) == 0;
        bool fileWritable = ::access(file.c_str(), W_OK) == 0;
        // Unavailable is exempt because its obstacle is a folder standing where the file should
        // be, which permissions do not reveal.
        if (folderWritable && fileWritable && GetParam().health != PrefStore::Health::Unavailable) {
            return 90;  // the player could write after all: the case would test nothing
        }
        PrefStore store(file);
        if (store.health() != GetParam().health) return 10 + static_cast<int>(store.health());
        if (store.problem().empty() || !store.movedAsideTo().empty()) return 20;
        // Only a read-only store still has readable data; the damaged and unavailable cases hold
        // no value to expect.
        if (store.health() == PrefStore::Health::ReadOnly &&
            store.getString("save-block-1:player-scene-name") != "hall") {
            return 30;
        }
        if (store.setString("save-block-1:player-scene-name", "cellar")) return 40;
        if (store.lastFailure() != PrefStore::Failure::NotWritable) return 50;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folderContents(dir.path()), before);
    // Gives the owner write permission back, since entries cannot be removed from a 0555 folder by
    // an ordinary user.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefStoreUntouched,
    ::testing::Values(
        // Left owned by root after one run under sudo (as root: owned by root, opened as nobody).
        UntouchedCase{"AnotherUsersFile",
                      [](const auto&, const auto& file) {
                          storeHall(file);
                          // As root, ownership alone keeps the player out. Otherwise test and
                          // player are the same user, so the write bits have to go instead.
                          if (!hm::test::runningAsRoot()) ::chmod(file.c_str(), 0444);
                      },
                      PrefStore::Health::ReadOnly},
        UntouchedCase{"ReadOnlyFolder",
                      [](const auto& folder, const auto& file) {
                          storeHall(file);
                          hm::test::handToPlayer(file, 0644);
                          // The file itself stays writable. SQLite also has to create its journal
                          // files beside it, and a folder without write permission prevents that.
                          hm::test::handToPlayer(folder, 0555);
                      },
                      PrefStore::Health::ReadOnly},
        // Damage alone would move it, but nothing may be renamed here.
        UntouchedCase{"DamagedInAReadOnlyFolder",
                      [](const auto& folder, const auto& file) {
                          writeFile(file, std::string(8192, 'x'));
                          hm::test::handToPlayer(file, 0644);
                          hm::test::handToPlayer(folder, 0555);
                      },
                      PrefStore::Health::Damaged},
        UntouchedCase{"NotAFile",
                      [](const auto&, const auto& file) {
                          // The file inside lets the snapshot show that the folder was neither
                          // replaced nor emptied.
                          std::filesystem::create_directory(file);
                          writeFile(file / "inside", "kept");
                      },
                      PrefStore::Health::Unavailable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStore, AStoreLockedByAnotherProgramIsReadAndNotWritten) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    storeHall(file);
    // Another program holding the file for itself (SQLite's exclusive locking mode).
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its locks after a transaction ends. BEGIN EXCLUSIVE
    // takes them, and COMMIT leaves no transaction open but the file still locked until the
    // connection closes.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Taken after the lock, so files the holder itself created are part of the expected state.
    auto before = folderContents(dir.path());
    {
        PrefStore store(file);
        EXPECT_EQ(store.health(), PrefStore::Health::ReadOnly) << store.problem();
        EXPECT_TRUE(store.movedAsideTo().empty());
        EXPECT_EQ(store.getString("save-block-1:player-scene-name"), "hall");
        EXPECT_FALSE(store.setString("save-block-1:player-scene-name", "cellar"));
    }
    EXPECT_EQ(folderContents(dir.path()), before);
    sqlite3_close(holder);
    // With the holder gone the file can be opened again, and it must show "hall": the refused
    // "cellar" was not written later.
    EXPECT_EQ(PrefStore(file).getString("save-block-1:player-scene-name"), "hall");
}

TEST(PrefStore, ReadOnlyAccessReadsWithoutChangingAnythingOnDisk) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    storeHall(file);
    writeFile(dir / "damaged.sqlite", std::string(8192, 'x'));
    writeFile(dir / "empty.sqlite", "");
    auto before = folderContents(dir.path());
    // Comparing contents would miss a rewrite with identical bytes; the modification time catches
    // it.
    auto modified = std::filesystem::last_write_time(file);

    {
        PrefStore store(file, PrefStore::Access::ReadOnly);
        // Health describes the file, not the access asked for, so a sound store is Ok here even
        // though each write is refused with NotWritable.
        EXPECT_EQ(store.health(), PrefStore::Health::Ok) << store.problem();
        EXPECT_EQ(store.getString("save-block-1:player-scene-name"), "hall");
        EXPECT_FALSE(store.setInt("looked", 1));
        EXPECT_EQ(store.lastFailure(), PrefStore::Failure::NotWritable);
    }
    // The same bytes opened with the default access would be moved aside; here the damage is only
    // reported.
    EXPECT_EQ(PrefStore(dir / "damaged.sqlite", PrefStore::Access::ReadOnly).health(),
              PrefStore::Health::Damaged);
    EXPECT_EQ(PrefStore(dir / "empty.sqlite", PrefStore::Access::ReadOnly).health(),
              PrefStore::Health::Empty);
    // A missing file is not created either: the snapshot below would contain it.
    EXPECT_EQ(PrefStore(dir / "absent.sqlite", PrefStore::Access::ReadOnly).health(),
              PrefStore::Health::Unavailable);
    EXPECT_EQ(folderContents(dir.path()), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);
}

// The store stays open throughout, because closing the last connection makes SQLite fold the
// journal into the main file by itself, and the checkpoint would prove nothing.
TEST(PrefStore, AfterACheckpointTheMainFileAloneHoldsTheNewestFlush) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    std::filesystem::create_directory(dir / "backup");
    PrefStore store(file);
    store.setString("save-block-1:player-scene-name", "hall");
    store.setString("save-block-1:player-scene-name", "cellar");
    // What a backup tool that copies only the main file would get, before and after.
    std::filesystem::copy_file(file, dir / "backup/before.sqlite");
    ASSERT_TRUE(store.checkpoint());
    // A length of zero means the journal was truncated, not just copied into the main file.
    EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), 0u);
    std::filesystem::copy_file(file, dir / "backup/after.sqlite");

    // Compared with "not cellar" because the test needs only that the newest value was missing;
    // what the main file held before the checkpoint is left open.
    EXPECT_NE(PrefStore(dir / "backup/before.sqlite").getString("save-block-1:player-scene-name"), "cellar");
    EXPECT_EQ(PrefStore(dir / "backup/after.sqlite").getString("save-block-1:player-scene-name"), "cellar");
}

TEST(PrefStore, AFailedFlushIsReportedAndTheLastCommitStaysReadable) {
    TempFolder dir;
    auto file = dir / "prefs.sqlite";
    {
        PrefStore store(file);
        store.setString("save-block-1:scene", "hall");
    }
    // A 2 MiB value is eight times the 256 KiB limit, so the automatic flush inside setString has
    // to fail. The lambda also requires the change to remain pending, so it is not dropped
    // unnoticed.
    int result = testing::runWithFileSizeLimit(256 * 1024, [&] {
        PrefStore store(file);
        if (!store.setString("save-block-1:scene", std::string(2 * 1024 * 1024, 'z')) &&
            !store.lastError().empty() && store.hasPendingChanges()) {
            return 0;
        }
        return 1;
    });
    ASSERT_EQ(result, 0) << "the flush past the size limit did not report failure";

    PrefStore reopened(file);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    // The failed flush must leave the earlier commit as the current value, with the file neither
    // damaged nor moved aside.
    EXPECT_EQ(reopened.getString("save-block-1:scene"), "hall");

    // The same through a size cap, inside this process.
    reopened.limitSize(64 * 1024);
    // 1 MiB against a cap of 64 KiB fails in the store itself, which lets the exact reason be
    // checked.
    EXPECT_FALSE(reopened.setString("save-block-1:scene", std::string(1024 * 1024, 'z')));
    EXPECT_EQ(reopened.lastFailure(), PrefStore::Failure::DiskFull);
    // Read through a separate store, because the one that failed may answer from its cache and not
    // from the file.
    EXPECT_EQ(PrefStore(file).getString("save-block-1:scene"), "hall");
}

}  // namespace
}  // namespace hm::platform
