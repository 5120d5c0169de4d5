/*
 * Runs cloud saving end to end against a real WebDAV server on the loopback interface. One group
 * of tests starts the command-line cloud tool as a separate process, with a temporary data folder
 * playing each computer. The other runs the sync service inside the test process and pumps it by
 * hand until it is idle. Both then compare the local values with the file in the server's folder,
 * which is read straight from disk. Every test gets its own server, and without rclone the tests
 * are skipped.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "game/persistence/cloud/cloud_blob.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/webdav_backend.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/story/language/language_system.h"
#include "tests/game/cloud/loopback_servers.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Machine writes and reads the language directly under this key, so it has to match the key the
// tool uses for the same preference.
constexpr const char* kLanguageKey = "LanguageSystem.NowLanguageIndex";

// mkdtemp replaces the X's in place and creates the folder, so runs side by side do not share
// data. Removing it is left to the caller.
fs::path makeFolder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data());
}

// A file that cannot be opened reads as an empty string, just like an empty file, so tests that
// need to tell the two apart ask fs::exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The result of one run of the tool. The status stays -1 unless the command exited normally, and
// out holds a discarded value if the output was not JSON.
struct ToolRun {
    int status = -1;
    nlohmann::json out;
    std::string err;
};

// A machine of its own: a data folder that the cloud tool syncs, as a player's second computer would.
class Machine {
  public:
    explicit Machine(const char* name) : folder_(makeFolder(name)) {}
    ~Machine() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& folder() const { return folder_; }

    // The store is opened, flushed and closed within the call, so the tool's process finds the
    // values on disk and no second connection stays open.
    void setProgress(const CloudProgress& progress) {
        hm::platform::PrefStore store(folder_ / "preferences.sqlite");
        store.setFloat("ep", progress.ep);
        store.setInt(kLanguageKey, progress.language);
        store.setInt("playCount", progress.playCount);
        store.flush();
    }
    // Opened read-only, so looking at the result cannot change what the tool left behind.
    CloudProgress progress() const {
        hm::platform::PrefStore store(folder_ / "preferences.sqlite", hm::platform::PrefStore::Access::ReadOnly);
        return {store.getFloat("ep"), store.getInt(kLanguageKey), store.getInt("playCount")};
    }

    // The tool with a desktop that has no Secret Service, so the password goes to the owner-only file:
    // no session bus at all, or with `onABus` a session bus of its own that has no Secret Service on it.
    ToolRun tool(const std::string& args, const std::string& input = "", bool onABus = false) const {
        // popen in "r" mode carries only the tool's output, so its input and its error text go
        // through files in the data folder. The password thus travels on standard input and never
        // appears in the command line. Each run overwrites both files.
        fs::path in = folder_ / "stdin.txt", err = folder_ / "stderr.txt";
        std::ofstream(in) << input;
        // Either choice cuts the tool off from the desktop session of whoever runs the tests, so
        // their real keyring is neither read nor written.
        std::string desktop = onABus ? "dbus-run-session -- " : "env -u DBUS_SESSION_BUS_ADDRESS ";
        std::string command = desktop + std::string(HM_CLOUD_TOOL) + " " + args +
                              " --data-dir '" + folder_.string() + "' < '" + in.string() + "' 2> '" + err.string() + "'";
        ToolRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The last argument turns exceptions off: output that is not JSON gives a discarded value,
        // and the test can still report the status and the error text.
        run.out = nlohmann::json::parse(out, nullptr, false);
        run.err = readFile(err);
        return run;
    }
    // The tool takes the password as a line on standard input. Signing in does not prove that it
    // is right: the wrong-password test below also gets status 0 here and is refused only at the
    // sync.
    ToolRun signIn(const std::string& address, const std::string& password = RcloneServer::kPassword) const {
        return tool("signin '" + address + "' " + RcloneServer::kUser, password + "\n");
    }

  private:
    fs::path folder_;
};

// Turns the values the tool prints under "local" into a CloudProgress, so that they compare in one
// step with the expected ones.
CloudProgress progressOf(const nlohmann::json& local) {
    return {local["ep"].get<float>(), local["language"].get<int>(), local["playCount"].get<int>()};
}

class WebDavSync : public ::testing::Test {
  protected:
    // A missing rclone skips the test, while an installed one that does not start is a failure.
    // Either way the test body does not run, so it can use server without a check.
    void SetUp() override {
        if (RcloneServer::program().empty())
            GTEST_SKIP() << "rclone is not installed (scripts/install-deps.sh installs it): the WebDAV tests need it";
        server = std::make_unique<RcloneServer>();
        ASSERT_TRUE(server->running()) << "rclone serve webdav did not start";
    }

    std::vector<uint8_t> remoteBytes() const {
        std::string bytes = readFile(remoteFile());
        return {bytes.begin(), bytes.end()};
    }
    std::string remoteText() const { return decodeCloudBlob(remoteBytes()); }
    // The place where the server keeps the uploaded copy. Reading and writing it directly lets a
    // test check or damage the copy without going through the client being tested.
    fs::path remoteFile() const { return server->files() / "hollowmere" / "save-main"; }

    std::unique_ptr<RcloneServer> server;
};

// The first folder finds no remote copy and uploads 5,41,3. The second starts at 3,10,3 and takes
// the larger chapter and the cloud's language. The counts are equal at 3, so no one is added and
// the remote text stays the same.
TEST_F(WebDavSync, FirstSyncUploadsAndASecondFolderDownloadsAndMerges) {
    Machine first("hm-cloud-first"), second("hm-cloud-second");
    first.setProgress({5, 41, 3});
    ASSERT_EQ(first.signIn(server->address()).status, 0);
    ToolRun upload = first.tool("sync");
    ASSERT_EQ(upload.status, 0) << upload.err;
    EXPECT_EQ(upload.out["result"], "ok");
    EXPECT_EQ(remoteBytes(), encodeCloudBlob({5, 41, 3}));

    second.setProgress({3, 10, 3});
    ASSERT_EQ(second.signIn(server->address()).status, 0);
    ToolRun merge = second.tool("sync");
    ASSERT_EQ(merge.status, 0) << merge.err;
    EXPECT_EQ(progressOf(merge.out["local"]), (CloudProgress{5, 41, 3}));
    EXPECT_EQ(second.progress(), (CloudProgress{5, 41, 3}));
    EXPECT_EQ(remoteText(), "5,41,3");

    ToolRun status = second.tool("status");
    EXPECT_EQ(status.out["lastResult"], "ok");
    EXPECT_FALSE(status.out["lastSync"].get<std::string>().empty());
}

TEST_F(WebDavSync, ThePasswordStaysOutOfTheStoreTheLogsAndOtherUsers) {
    Machine machine("hm-cloud-secret");
    machine.setProgress({1, 41, 0});
    ToolRun signIn = machine.signIn(server->address());
    ASSERT_EQ(signIn.status, 0) << signIn.err;
    EXPECT_EQ(signIn.out["credentials"], "file (owner only)");
    // This run also matters for the search below: it gets no input, so it overwrites the stdin.txt
    // in which the helper had put the password.
    ToolRun sync = machine.tool("sync");
    ASSERT_EQ(sync.status, 0) << sync.err;
    ToolRun status = machine.tool("status");
    EXPECT_EQ(status.out["passwordStored"], true);
    EXPECT_EQ(status.out["account"]["user"], RcloneServer::kUser);

    fs::path secrets = machine.folder() / "cloud-credentials.json";
    struct stat info {};
    ASSERT_EQ(::stat(secrets.c_str(), &info), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for the group
    // or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const auto& entry : fs::recursive_directory_iterator(machine.folder())) {
        // The credentials file is the one place where the password may be, so it is left out;
        // every other regular file in the data folder is searched, including the preferences and
        // the captured error text.
        if (entry.path() == secrets || !entry.is_regular_file()) continue;
        EXPECT_EQ(readFile(entry.path()).find(RcloneServer::kPassword), std::string::npos) << entry.path();
    }
    EXPECT_EQ(sync.err.find(RcloneServer::kPassword), std::string::npos);

    // Signing out has to remove both the password file and the account that status reports.
    ToolRun signOut = machine.tool("signout");
    EXPECT_EQ(signOut.status, 0);
    EXPECT_FALSE(fs::exists(secrets));
    EXPECT_TRUE(machine.tool("status").out["account"].is_null());
}

TEST_F(WebDavSync, OnASessionBusWithoutTheSecretServiceThePasswordGoesToTheFileWithoutComplaint) {
    if (std::system("command -v dbus-run-session > /dev/null") != 0)
        GTEST_SKIP() << "dbus-run-session is not installed (scripts/install-deps.sh installs it)";
    Machine machine("hm-cloud-bus");
    // Each call with the last argument true starts a session bus of its own, which ends with the
    // tool. Nothing kept on the bus could reach the sync below, so the password has to come from
    // the file in the data folder.
    ToolRun signIn = machine.tool("signin '" + server->address() + "' " + RcloneServer::kUser,
                                  std::string(RcloneServer::kPassword) + "\n", true);
    ASSERT_EQ(signIn.status, 0) << signIn.err;
    EXPECT_EQ(signIn.out["credentials"], "file (owner only)");
    ToolRun sync = machine.tool("sync", "", true);
    EXPECT_EQ(sync.status, 0) << sync.err;
    // Falling back to the file is a normal outcome, so neither run may print a library's critical
    // warning or a message about libsecret failing to load.
    for (const ToolRun* run : {&signIn, &sync}) {
        EXPECT_EQ(run->err.find("CRITICAL"), std::string::npos) << run->err;
        EXPECT_EQ(run->err.find("libsecret could not be loaded"), std::string::npos) << run->err;
    }
    EXPECT_TRUE(fs::exists(machine.folder() / "cloud-credentials.json"));
}

TEST_F(WebDavSync, AddressesThatWouldExposeThePasswordAreRefused) {
    Machine machine("hm-cloud-address");
    // In turn: plain http to a host that is not loopback, a user and password inside the address,
    // a scheme other than http, and text that is no address. Plain http on loopback alone is no
    // reason to refuse, since the fixture's own server is reached that way.
    for (const char* address : {"http://example.com/dav/", "http://hollow:pw@127.0.0.1:1/", "ftp://127.0.0.1/", "not an address"}) {
        ToolRun run = machine.signIn(address);
        EXPECT_EQ(run.status, 1) << address;
        EXPECT_EQ(run.out["result"], "failed") << address;
    }
    // A refusal must come before anything is stored, so neither an account nor a credentials file
    // may exist after the four attempts.
    EXPECT_TRUE(machine.tool("status").out["account"].is_null());
    EXPECT_FALSE(fs::exists(machine.folder() / "cloud-credentials.json"));
}

TEST_F(WebDavSync, ADamagedRemoteCopyIsReplacedByTheLocalValues) {
    Machine machine("hm-cloud-damaged");
    machine.setProgress({4, 10, 2});
    ASSERT_EQ(machine.signIn(server->address()).status, 0);
    // Nothing has been synced yet, so the folder for the copy does not exist on the server and has
    // to be made before the damaged file can be written.
    fs::create_directories(remoteFile().parent_path());
    std::ofstream(remoteFile(), std::ios::binary) << "\x01\xFF\xFE garbage\x00\x80";
    ToolRun sync = machine.tool("sync");
    ASSERT_EQ(sync.status, 0) << sync.err;
    // None of the damaged text may reach the local values, and the upload must replace it
    // completely, leaving a copy that decodes cleanly.
    EXPECT_EQ(machine.progress(), (CloudProgress{4, 10, 2}));
    EXPECT_EQ(remoteText(), "4,10,2");
}

TEST_F(WebDavSync, AWrongPasswordFailsAndChangesNothing) {
    Machine machine("hm-cloud-wrong");
    machine.setProgress({2, 41, 1});
    // The wrong password is accepted and stored here; the server is what turns it down, at the
    // sync below.
    ASSERT_EQ(machine.signIn(server->address(), "not-the-password").status, 0);
    ToolRun sync = machine.tool("sync");
    EXPECT_EQ(sync.status, 1);
    EXPECT_EQ(sync.out["result"], "unauthorized");
    EXPECT_NE(sync.err.find("cloud sync failed"), std::string::npos) << sync.err;
    EXPECT_EQ(machine.progress(), (CloudProgress{2, 41, 1}));
    // Asks for the file itself, because reading it would give the same empty result for a missing
    // copy and an empty one.
    EXPECT_FALSE(fs::exists(remoteFile()));
    // Each tool call is a new process, so the reason for the failure must have been saved in the
    // data folder for status to show it.
    EXPECT_NE(machine.tool("status").out["lastResult"].get<std::string>().find("wrong user or password"), std::string::npos);
}

TEST_F(WebDavSync, ClearingLeavesAnEmptyCopyThatTheNextSyncFills) {
    Machine first("hm-cloud-clear"), second("hm-cloud-after-clear");
    first.setProgress({6, 41, 4});
    ASSERT_EQ(first.signIn(server->address()).status, 0);
    ASSERT_EQ(first.tool("sync").status, 0);
    ToolRun clear = first.tool("clear");
    ASSERT_EQ(clear.status, 0) << clear.err;
    EXPECT_EQ(clear.out["result"], "cleared");
    EXPECT_TRUE(remoteBytes().empty());
    // Clearing concerns the remote copy only; the progress on the computer that asked for it
    // stays.
    EXPECT_EQ(first.progress(), (CloudProgress{6, 41, 4}));

    // These values are lower than the ones just cleared. They must survive and be uploaded as they
    // are, which shows that nothing of 6,41,4 is left on the server.
    second.setProgress({2, 10, 1});
    ASSERT_EQ(second.signIn(server->address()).status, 0);
    ASSERT_EQ(second.tool("sync").status, 0);
    EXPECT_EQ(second.progress(), (CloudProgress{2, 10, 1}));
    EXPECT_EQ(remoteText(), "2,10,1");
}

// The game's own process: its preference store, tables and language, with the service pumped as the
// frame loop would.
class InGameSync : public WebDavSync {
  protected:
    // The base may have skipped or failed, and then there is no server to work with, so the rest
    // is left out. The data folder is redirected before the store is opened, and the table is
    // emptied because it is global and keeps its values from one test to the next.
    void SetUp() override {
        WebDavSync::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        folder = makeFolder("hm-cloud-game");
        hm::platform::setDataFolderOverride(folder);
        store.emplace(folder / "preferences.sqlite");
        f::useStore(&*store);
        DataCenter::GlobalDataFloatTable.clear();
        sink = hm::log::addSink([this](hm::log::Level, std::string_view line) { log.emplace_back(line); });
    }
    // An empty store means that SetUp stopped early and there is nothing to undo. The sink goes
    // first because it captures this fixture. The service is destroyed while the store still
    // exists, and the store is detached before it is destroyed.
    void TearDown() override {
        if (!store) return;
        hm::log::removeSink(sink);
        service.reset();
        f::useStore(nullptr);
        store.reset();
        DataCenter::GlobalDataFloatTable.clear();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Writes the saved preferences as well as the values held in memory, so that a sync starts
    // with both in agreement.
    void setProgress(const CloudProgress& progress) {
        f::SaveFloat("ep", progress.ep);
        DataCenter::GlobalDataFloatTable.set("ep", progress.ep);
        LanguageSystem::use(progress.language);
        LanguageSystem::store();
        f::SaveInt("playCount", progress.playCount);
    }
    // Counts the successes and failures the service reports. The reference returned is good until
    // TearDown or the next call to open, since the fixture owns the service.
    CloudSaveService& open(std::unique_ptr<CloudBackend> backend) {
        service = std::make_unique<CloudSaveService>(std::move(backend));
        service->onDownloadSuccess.push_back([this] { ++downloads; });
        service->onFailed.push_back([this] { ++failures; });
        return *service;
    }
    std::unique_ptr<WebDavBackend> webdav(const std::string& password = RcloneServer::kPassword) {
        return std::make_unique<WebDavBackend>(server->address(), RcloneServer::kUser, password);
    }
    // Takes the place of the frame loop. It has no time limit of its own, so it depends on the
    // service becoming idle after a failure as well as after a success.
    void pumpUntilIdle() {
        while (!service->idle()) {
            service->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Searches everything logged since SetUp, so a match may come from an earlier step of the same
    // test.
    bool logged(const std::string& fragment) const {
        for (const std::string& line : log)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    fs::path folder;
    std::optional<hm::platform::PrefStore> store;
    std::unique_ptr<CloudSaveService> service;
    std::vector<std::string> log;
    int sink = 0;
    int downloads = 0;
    int failures = 0;
};

TEST_F(InGameSync, TwoMachinesWritingFromTheSameVersionMeetTheConflictAndEndMerged) {
    setProgress({4, 41, 2});
    CloudSaveService& cloud = open(webdav());
    cloud.start();
    pumpUntilIdle();
    ASSERT_EQ(remoteText(), "4,41,2");
    EXPECT_EQ(downloads, 1);

    // The other machine read the same version and wrote over it while this one played on.
    Machine other("hm-cloud-other");
    other.setProgress({6, 10, 5});
    ASSERT_EQ(other.signIn(server->address()).status, 0);
    // The other machine's chapter 6 is ahead of 4, so its sync uploads its own values without
    // reading the rest of the copy.
    ASSERT_EQ(other.tool("sync").status, 0);
    ASSERT_EQ(remoteText(), "6,10,5");

    // Only the count changes here; this process still has chapter 4 and language 41, and still
    // knows the version it uploaded before the other machine wrote.
    f::SaveInt("playCount", 7);
    cloud.SaveData();
    pumpUntilIdle();
    // The kept original is the server's copy, with chapter 6 against 4. The merge then takes
    // chapter 6 and language 10 from it, and keeps the local count because 7 is larger than 5.
    EXPECT_TRUE(logged("ok1 && ok2 && origin >= unmerge :: true, set original"));
    EXPECT_EQ(CloudSaveService::localProgress(), (CloudProgress{6, 10, 7}));
    EXPECT_EQ(store->getFloat("ep"), 6);
    EXPECT_EQ(remoteText(), "6,10,7");
    EXPECT_EQ(failures, 0);

    // The other machine's next start takes this one's play count; the chapter and language agree.
    ToolRun again = other.tool("sync");
    ASSERT_EQ(again.status, 0) << again.err;
    // The cloud's count of 7 is larger than this machine's 5, so it is taken plus one, and the
    // resulting 8 is uploaded.
    EXPECT_EQ(other.progress(), (CloudProgress{6, 10, 8}));
    EXPECT_EQ(remoteText(), "6,10,8");
}

// Stops the server once signing in has gone through, so the read meets a closed port.
class StopAfterSignIn : public CloudBackend {
  public:
    // Takes ownership of the wrapped backend but only borrows the server, which must outlive it.
    // The fixture sees to that by destroying the service in TearDown, before the server.
    StopAfterSignIn(std::unique_ptr<CloudBackend> inner, RcloneServer& server) : inner_(std::move(inner)), server_(server) {}
    // stop() returns after the process has ended, so the port is already closed when the read
    // begins. The sign-in result is passed on unchanged, and the service goes on as signed in.
    CloudResult signIn(CloudDeadline deadline) override {
        CloudResult result = inner_->signIn(deadline);
        server_.stop();
        return result;
    }
    CloudResult read(const std::string& name, CloudFile& out, CloudDeadline deadline) override {
        return inner_->read(name, out, deadline);
    }
    CloudResult write(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& etag,
                      std::string& newEtag, CloudDeadline deadline) override {
        return inner_->write(name, bytes, etag, newEtag, deadline);
    }

  private:
    std::unique_ptr<CloudBackend> inner_;
    RcloneServer& server_;
};

TEST_F(InGameSync, AServerStoppedMidSyncFailsOnceAndKeepsTheLocalValues) {
    setProgress({3, 10, 2});
    CloudSaveService& cloud = open(std::make_unique<StopAfterSignIn>(webdav(), *server));
    cloud.start();
    pumpUntilIdle();
    // Signing in succeeded and stays so; the single failure belongs to the download that followed
    // it.
    EXPECT_TRUE(cloud.authenticated());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(downloads, 0);
    // The closed port must be reported as unreachable, which is a different status from the
    // timeout of a server that accepts and stays silent.
    EXPECT_EQ(cloud.lastResult().status, CloudStatus::Unreachable);
    EXPECT_TRUE(logged("雲端存檔下載失敗"));
    EXPECT_EQ(CloudSaveService::localProgress(), (CloudProgress{3, 10, 2}));
    // A save afterwards fails the same way and still loses nothing.
    cloud.SaveData();
    pumpUntilIdle();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(CloudSaveService::localProgress(), (CloudProgress{3, 10, 2}));
}

// The server accepts the connection, so connecting succeeds and the wait is for a reply that never
// comes.
TEST_F(InGameSync, ASlowServerFailsWithinTheStartLimitAndPlayGoesOn) {
    SilentServer silent;
    setProgress({2, 41, 1});
    auto backend = std::make_unique<WebDavBackend>(silent.address(), RcloneServer::kUser, RcloneServer::kPassword);
    // The start's limit is shorter than one request's, so it is the start's limit that ends the wait.
    backend->requestTimeout = std::chrono::seconds(30);
    CloudSaveService& cloud = open(std::move(backend));
    // With 800 ms here against 30 s for a request, the test ends soon only if the start passes its
    // own deadline down to the request.
    cloud.startLimit = std::chrono::milliseconds(800);
    cloud.start();
    pumpUntilIdle();
    // At least one accepted connection shows that the client reached the server, so the timeout
    // comes from the missing reply.
    EXPECT_GE(silent.accepted(), 1);
    EXPECT_FALSE(cloud.authenticated());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(cloud.lastResult().status, CloudStatus::TimedOut);
    EXPECT_TRUE(logged("Social.localUser.Authenticate:failed"));
    EXPECT_TRUE(logged("cloud sync failed"));
    // Signed out: saves are skipped, nothing is queued.
    cloud.SaveData();
    // Checked without pumping, so the skipped save must leave the service idle at once.
    EXPECT_TRUE(cloud.idle());
    EXPECT_EQ(CloudSaveService::localProgress(), (CloudProgress{2, 41, 1}));
}

TEST_F(InGameSync, DownloadListenersSeeTheMergedValues) {
    Machine other("hm-cloud-ahead");
    other.setProgress({7, 10, 3});
    ASSERT_EQ(other.signIn(server->address()).status, 0);
    ASSERT_EQ(other.tool("sync").status, 0);

    setProgress({2, 41, 3});
    CloudSaveService& cloud = open(webdav());
    // The -1 values cannot be mistaken for progress, so a listener that was never called fails the
    // checks below.
    float epSeen = -1;
    int languageSeen = -1;
    // Added before the start, or the download could be over before anyone listens. It reads the
    // values in memory, which must already hold the merge when listeners are called.
    cloud.onDownloadSuccess.push_back([&] {
        epSeen = DataCenter::getOrAdd0FromFloatTable("ep");
        languageSeen = LanguageSystem::NowLanguageIndex();
    });
    cloud.start();
    pumpUntilIdle();
    // Chapter 7 is ahead of 2 and brings language 10 with it; the counts are equal at 3, so the
    // remote copy reads the same as before.
    EXPECT_EQ(epSeen, 7);
    EXPECT_EQ(languageSeen, 10);
    EXPECT_EQ(remoteText(), "7,10,3");
}

}  // namespace
}  // namespace game::test
