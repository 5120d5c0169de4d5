/*
 * Puts the save store through damage, a full disk and lost write access, and checks what the game
 * loads, refuses, keeps on disk and tells the player. The fixture saves one known slot; a test
 * then alters the files or limits and compares three things: the answer of SaveSystem, the text of
 * the on-screen notice, and the bytes in the folder. Where a test edits the store file it closes
 * the store first and reopens it afterwards, so that the change is met on opening. The saves tool
 * runs as a separate process on the same folder and has to leave it as it found it.
 */
#include <stdio.h>
#include <sys/wait.h>

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/persistence/saving/slot_content.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/game/saving/store_dump.h"
#include "tests/support/as_player.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is closed at the end of this statement and the next line
    // already finds the whole content in the file. Existing content is replaced.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    // Sorted by name, so two snapshots compare equal whatever order the directory iterator
    // returns.
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A subfolder is recorded by name only; changes inside it would not show in a comparison.
        out[entry.path().filename().string()] =
            entry.is_regular_file() ? readBytes(entry.path()) : "<folder>";
    }
    return out;
}

// What the player sees of the notice: its text while it is on screen.
std::string shownNotice(hm::World& world) {
    auto* notice = world.findObjectOfType<ScreenNotice>(true);
    // A missing notice, a notice without a text widget and a hidden one all give the empty string,
    // so "" means that nothing is shown.
    if (!notice || !notice->textWidget() || !notice->textWidget()->gameObject().activeInHierarchy())
        return {};
    return notice->textWidget()->text;
}

// Runs the tool through the shell and returns what it printed. Standard error is merged into the
// text, so error messages can be searched like normal output.
std::string savesTool(const std::filesystem::path& folder, const std::string& args, int* status = nullptr) {
    std::string command =
        std::string(HM_SAVES_TOOL) + " " + args + " --data-dir '" + folder.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[1024];
    // Reads blocks of up to 1024 bytes until fread returns 0; if popen failed, the loop is skipped
    // and the output stays empty.
    for (size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int result = pipe ? ::pclose(pipe) : -1;
    // Only a normal exit has an exit code. A tool ended by a signal, or a pipe that never opened,
    // is reported as -1.
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return out;
}

// A level scene "ward" in a world whose notice the tests read; slot 0 holds the switch
// "cellar-door-open" and ep 2.
class DamagedStore : public SavingTest {
  protected:
    void SetUp() override {
        SavingTest::SetUp();
        // The scene has to be active before the save below, because the slot records its name; the
        // tool's listing later shows "ward".
        w.world.setActiveScene(w.world.createScene("ward", 0));
        // An empty hook takes the place of the scene change, so a load asking for a scene leaves
        // the test's world alone.
        SaveSystem::hooks().goToScene = [](const std::string&) {};
        setTables({{"cellar-door-open", true}}, {{"ep", 2}});
        ASSERT_TRUE(SaveSystem(0).Save());
    }
    // Replaces the contents of both global tables. They are cleared first because they are shared
    // static state and a save or comparison must see only the given entries.
    static void setTables(std::vector<std::pair<std::string, bool>> bools,
                          std::vector<std::pair<std::string, float>> floats) {
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        for (auto& [k, v] : bools) DataCenter::GlobalDataBoolTable.add(k, v);
        for (auto& [k, v] : floats) DataCenter::GlobalDataFloatTable.add(k, v);
    }
    void closeStore() {
        // The wrapper holds a plain pointer to the store, so it is detached before the store is
        // destroyed.
        f::useStore(nullptr);
        store.reset();
    }
    std::vector<std::pair<std::string, bool>> loadedSwitches() {
        return entries(DataCenter::GlobalDataBoolTable);
    }

    hm::test::ManualWorld w;
};

TEST_F(DamagedStore, AFlippedBitInARecordRefusesTheLoadAndLeavesTheSlotOnDisk) {
    closeStore();
    // One bit of the stored switch name flips on disk: "cellar-door-open" becomes "cellar-eoor-open", a
    // well-formed text that SQLite's own check accepts.
    std::string bytes = readBytes(storeFile());
    size_t at = bytes.find("cellar-door-open");
    ASSERT_NE(at, std::string::npos);
    // The name must occur just once in the file, or the flip might hit a copy that the slot does
    // not read.
    ASSERT_EQ(bytes.find("cellar-door-open", at + 1), std::string::npos);
    // Index 7 is the "d" of "door"; flipping its lowest bit turns 0x64 into 0x65, an "e". The
    // length stays the same, so the file's structure is intact.
    bytes[at + 7] ^= 0x01;
    writeBytes(storeFile(), bytes);

    reopen();
    // The store itself opens as healthy, so the refusal below has to come from the check of the
    // slot's records.
    EXPECT_EQ(store->health(), hm::platform::PrefStore::Health::Ok);
    // A marker in the live table: a refused load must neither clear it nor mix in entries from the
    // slot.
    setTables({{"live", true}}, {});
    EXPECT_FALSE(SaveSystem(0).LoadAndRun());
    EXPECT_EQ(loadedSwitches(), (std::vector<std::pair<std::string, bool>>{{"live", true}}));
    EXPECT_NE(shownNotice(w.world).find("這個存檔已損壞"), std::string::npos) << shownNotice(w.world);

    closeStore();
    // The store is closed before the file is read, so this also covers anything that closing could
    // have written.
    EXPECT_EQ(readBytes(storeFile()), bytes);
    std::string list = savesTool(folder, "list");
    EXPECT_NE(
        list.find("slot 0: chapter 0, scene unreadable (the saved records do not match the slot's checksum"),
        std::string::npos)
        << list;
    EXPECT_EQ(readBytes(storeFile()), bytes);
}

// Save must have its data in the main file by the time it returns. If the newest entries sat only
// in the "-wal" journal, both files opened below would give the older save with ep 2, or none.
TEST_F(DamagedStore, TheMainFileAloneHoldsTheNewestSaveWhileTheGameRuns) {
    setTables({{"cellar-door-open", true}, {"boiler-lit", true}}, {{"ep", 3}});
    ASSERT_TRUE(SaveSystem(0).Save());
    // The game still runs: a backup copies only the main file, or the journal is lost afterwards.
    std::filesystem::create_directory(folder / "backup");
    std::filesystem::copy_file(storeFile(), folder / "backup/preferences.sqlite");
    std::filesystem::remove(storeFile().string() + "-wal");

    for (const auto& file : {folder / "backup/preferences.sqlite", storeFile()}) {
        hm::platform::PrefStore copy(file);
        f::useStore(&copy);
        // Emptied before each load, so whatever the tables hold afterwards was read from this
        // file.
        setTables({}, {});
        ASSERT_TRUE(SaveSystem(0).justLoad()) << file;
        EXPECT_EQ(loadedSwitches(), (std::vector<std::pair<std::string, bool>>{{"cellar-door-open", true},
                                                                               {"boiler-lit", true}}))
            << file;
        EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ep"), 3.0f) << file;
        // Goes back to the fixture's store before the local copy is destroyed at the end of the
        // pass.
        f::useStore(store.get());
    }
}

TEST_F(DamagedStore, AFullDiskShowsTheFailedSaveAndTheSlotKeepsItsLastSave) {
    // Leaves room for 8192 more bytes. The 4000 names added below come to 34,890 characters on
    // their own, so the new save cannot fit.
    store->limitSize(static_cast<int64_t>(std::filesystem::file_size(storeFile())) + 8 * 1024);
    setTables({}, {{"ep", 3}});
    for (int i = 0; i < 4000; ++i) DataCenter::GlobalDataBoolTable.add("room-" + std::to_string(i), true);

    SaveResult result = SaveSystem(0).Save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.notice.find("磁碟空間不足"), std::string::npos) << result.notice;
    EXPECT_NE(shownNotice(w.world).find("存檔失敗：磁碟空間不足。這個存檔位置保留上一次的存檔。"),
              std::string::npos)
        << shownNotice(w.world);

    // Loads through a store opened separately on the file instead of the one whose save has just
    // failed, so the result shows what the disk holds.
    auto disk = onDisk();
    f::useStore(disk.get());
    ASSERT_TRUE(SaveSystem(0).justLoad());
    EXPECT_EQ(loadedSwitches(), (std::vector<std::pair<std::string, bool>>{{"cellar-door-open", true}}));
    // 2 is the value from SetUp; 3 here would mean that part of the failed save had been kept.
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ep"), 2.0f);
    f::useStore(store.get());

    // The notice runs on real time, whatever the game clock does.
    w.world.time().timeScale = 0;
    // kSeconds * 60 steps cover the display time at 60 steps a second, and two more let the notice
    // close.
    w.step(static_cast<int>(ScreenNotice::kSeconds * 60) + 2);
    EXPECT_EQ(shownNotice(w.world), "");
}

// An empty main file has two meanings, told apart by its journal. Without one there is nothing to
// lose, so the game starts afresh and can save at once; with a non-empty one the pair is treated
// as damaged and moved aside.
TEST_F(DamagedStore, AZeroByteStoreIsReported) {
    closeStore();
    writeBytes(storeFile(), "");
    reopen();
    EXPECT_EQ(store->health(), hm::platform::PrefStore::Health::Empty);
    EXPECT_EQ(shownNotice(w.world), "存檔檔案 " + storeFile().string() +
                                        " 是空的（0 位元組），裡面沒有任何存檔：遊戲從新的存檔開始。");
    EXPECT_FALSE(SaveSystem(0).IsExit());
    EXPECT_TRUE(SaveSystem(0).Save());

    // With frames in its journal the journal is the data: both are kept aside, and the player is told.
    closeStore();
    writeBytes(storeFile(), "");
    writeBytes(storeFile().string() + "-wal", std::string(4096, 'w'));
    reopen();
    EXPECT_EQ(store->health(), hm::platform::PrefStore::Health::MovedAside);
    // The journal keeps its "-wal" suffix after the new name of the main file, so the two still
    // belong together.
    EXPECT_EQ(readBytes(store->movedAsideTo().string() + "-wal"), std::string(4096, 'w'));
    EXPECT_NE(shownNotice(w.world).find("存檔檔案已損壞，原檔保留為 " + store->movedAsideTo().string()),
              std::string::npos)
        << shownNotice(w.world);
}

// Only unfinished pictures that follow the slot naming go. The number may be negative, hence
// "screen--1"; a finished picture and a temporary file with another name stay.
TEST_F(DamagedStore, HalfWrittenScreenshotsAreRemovedWhenTheStoreOpens) {
    closeStore();
    for (const char* name : {"screen--1.png.tmp", "screen-13.png.tmp", "screen-3.png", "notes.png.tmp"}) {
        writeBytes(folder / name, "png");
    }
    {
        // A tool that only looks removes nothing.
        hm::platform::PrefStore looking(storeFile(), hm::platform::PrefStore::Access::ReadOnly);
        f::useStore(&looking);
        // Detached before the read-only store goes out of scope. The cleanup is tied to a store
        // opened for writing, so the temporary file is expected to exist still.
        f::useStore(nullptr);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "screen--1.png.tmp"));
    reopen();
    EXPECT_FALSE(std::filesystem::exists(folder / "screen--1.png.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "screen-13.png.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "screen-3.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.png.tmp"));
}

TEST_F(DamagedStore, TheSavesToolOnlyLooks) {
    closeStore();
    auto before = folderContents(folder);
    int status = -1;
    EXPECT_NE(savesTool(folder, "list", &status).find("slot 0: chapter 0, scene \"ward\""),
              std::string::npos);
    EXPECT_EQ(status, 0);
    // The output of this run is not examined; its exit code and the untouched folder are what
    // count.
    savesTool(folder, "show 0", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folderContents(folder), before);  // not even a journal or a lock file

    // Damage is reported, and the file stays where it is for the game (or a person) to deal with.
    writeBytes(storeFile(), std::string(8192, 'x'));
    before = folderContents(folder);
    for (const char* args : {"list", "show 0"}) {
        std::string out = savesTool(folder, args, &status);
        // Both commands must signal damage through the exit code as well as the message, so that a
        // calling script can notice it.
        EXPECT_EQ(status, 1) << args;
        EXPECT_NE(out.find("cannot read " + storeFile().string() + ": is damaged"), std::string::npos) << out;
    }
    EXPECT_EQ(folderContents(folder), before);
}

struct UnwritableCase {
    const char* name;
    // Takes write access away from the player (see as_player.h); runs as the test's own user.
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> spoil;
    // GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }
};

// Takes the saved slot 0 from DamagedStore and adds one way of losing write access per instance.
class UnwritableStore : public DamagedStore, public ::testing::WithParamInterface<UnwritableCase> {};

// The player starts the game on a store it may not write: the game says so, loads the slot, refuses to
// save with a notice, and every file stays as it was; `saves list` still shows the slot.
TEST_P(UnwritableStore, KeepsEverySlotSavesNothingAndSaysSo) {
    closeStore();
    // The folder is handed over before spoil runs, so that what remains closed to the player is
    // what the case itself chose.
    hm::test::handToPlayer(folder, 0755);
    GetParam().spoil(folder, storeFile());
    auto before = folderContents(folder);

    // Each stage that fails returns its own number, which the check on result then prints: 10 for
    // the notice on opening, 20 for the load, 30 for the refused save.
    int result = hm::test::runAsPlayer([&] {
        // 90 means that the case had no effect. It takes both the file and the folder being
        // writable, since each case closes just one of them.
        if (::access(storeFile().c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0) return 90;
        hm::log::setEnabled(false);
        hm::test::ManualWorld player;
        // The world and its scene come before the store, because the notice raised on opening is
        // looked up in this world.
        player.world.setActiveScene(player.world.createScene("cellar", 0));
        hm::platform::PrefStore opened(storeFile());
        f::useStore(&opened);
        if (shownNotice(player.world).find("無法寫入：可以讀取舊的存檔，但這次遊戲不會存檔。") ==
            std::string::npos) {
            return 10;
        }
        if (!SaveSystem(0).justLoad() || !DataCenter::GlobalDataBoolTable.contains("cellar-door-open"))
            return 20;
        // Gives the save something new to write, so a write that slipped through would change the
        // bytes compared below.
        DataCenter::GlobalDataBoolTable.add("later", true);
        SaveResult saved = SaveSystem(0).Save();
        if (saved || shownNotice(player.world).find("存檔失敗：存檔檔案無法寫入") == std::string::npos)
            return 30;
        // Detached before the local store is destroyed on return.
        f::useStore(nullptr);
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folderContents(folder), before);
    std::string list = savesTool(folder, "list");
    EXPECT_NE(list.find("slot 0: chapter 0, scene \"ward\", 2 entries (1 bool, 1 float)"), std::string::npos)
        << list;
    EXPECT_EQ(folderContents(folder), before);
    // Gives the owner write access to the folder again; without it the files inside could not be
    // removed afterwards.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Stores, UnwritableStore,
                         ::testing::Values(
                             // Left owned by root after one run under sudo.
                             UnwritableCase{"AnotherUsersFile",
                                            [](const auto&, const auto& file) {
                                                // Under root the file simply keeps its owner. An
                                                // ordinary user cannot give the file to someone
                                                // else, so removing write permission has the same
                                                // effect.
                                                if (!hm::test::runningAsRoot()) ::chmod(file.c_str(), 0444);
                                            }},
                             UnwritableCase{"ReadOnlyFolder",
                                            [](const auto& folder, const auto& file) {
                                                // The file stays writable here, but SQLite cannot
                                                // create its journal next to it in a folder with
                                                // mode 0555.
                                                hm::test::handToPlayer(file, 0644);
                                                hm::test::handToPlayer(folder, 0555);
                                            }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
