#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/cloud/cloud_backend.h"
#include "game/persistence/cloud/cloud_blob.h"

namespace game {

// The cloud copy of the progress (chapter, language, play count) on the player's own storage. Signing
// in reads the copy and merges it with the device's values, then writes the merged values back; saves
// write the current values. Requests run on a thread of their own, one after another, and every
// answer (and every callback) arrives on the main thread through `pump`, once a frame. Play never
// waits for it: a failure is one log line and `onFailed`.
class CloudSaveService {
  public:
    // The longest a whole start (sign in and read) may take; each request has its own shorter limit.
    static constexpr std::chrono::seconds kStartLimit{15};
    // A save that keeps meeting newer copies gives up after this many rounds.
    static constexpr int kConflictRounds = 3;

    static CloudSaveService* active();

    explicit CloudSaveService(std::unique_ptr<CloudBackend> backend);
    ~CloudSaveService();
    CloudSaveService(const CloudSaveService&) = delete;
    CloudSaveService& operator=(const CloudSaveService&) = delete;

    std::string saveName = "save-main";
    // The limit of a start and of each write; kStartLimit unless a test needs it short.
    std::chrono::milliseconds startLimit = kStartLimit;
    // The request in progress writes (true) or reads (false).
    bool save = false;
    // After a read was merged into the device's values.
    std::vector<std::function<void()>> onDownloadSuccess;
    // When signing in, reading or writing failed.
    std::vector<std::function<void()>> onFailed;

    // Signs in, then (unless told not to) reads and merges; the two end within kStartLimit.
    void start(bool thenLoad = true);
    void LoadAndMaybeSaveData();
    void SaveData();
    void clearCloudData();

    bool authenticated() const { return authenticated_; }
    // Runs the answers that have arrived. Main thread.
    void pump();
    // Nothing queued, running or waiting to be pumped.
    bool idle() const { return pending_ == 0; }
    // How the last request ended, for the status and the settings row.
    const CloudResult& lastResult() const { return lastResult_; }

    // The device's values as a sync sees them, and their update from a merge.
    static CloudProgress localProgress();
    static void applyProgress(const CloudProgress& before, const CloudProgress& after);

  private:
    using Answer = std::function<void()>;
    // Runs `work` on the request thread; the Answer it returns runs on the main thread.
    void post(std::function<Answer()> work);
    void workLoop();

    void onSignedIn(const CloudResult& result);
    void onSavedGameDataRead(const CloudResult& result, const CloudFile& file);
    void onSavedGameDataWritten(const CloudResult& result, bool clearing);
    void onConflict(const CloudResult& readResult, const CloudFile& remote, const std::vector<uint8_t>& ours,
                    bool clearing, int round);
    void write(std::vector<uint8_t> bytes, bool clearing, int round);
    void fail(const CloudResult& result, const char* partLine);
    void run(std::vector<std::function<void()>>& listeners);
    // The version the next write replaces ("" none there, "*" any): known after a read or a write
    // that gave a tag. Shared with the request thread.
    static std::string versionOf(const CloudFile& file);
    std::optional<std::string> knownVersion();
    void setKnownVersion(std::optional<std::string> version);
    CloudDeadline deadline() const;

    std::unique_ptr<CloudBackend> backend_;
    bool authenticated_ = false;
    bool loadAfterSignIn_ = true;
    std::optional<CloudDeadline> startDeadline_;
    CloudResult lastResult_;
    int pending_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<Answer()>> work_;
    std::deque<Answer> answers_;
    bool stopping_ = false;
    std::optional<std::string> version_;
    std::thread thread_;
};

}  // namespace game
