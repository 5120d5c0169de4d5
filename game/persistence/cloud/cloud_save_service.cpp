/*
 * Syncs this machine's progress with the cloud copy without blocking the game. Requests are queued
 * as jobs for one worker thread; each job does its blocking backend calls there and returns an
 * Answer, a closure that pump later runs on its caller's thread. Preferences, listeners and
 * merging are touched only in answers or direct calls, so pump must be called regularly for
 * anything to finish. The queues, the stop flag and the known version tag are shared under mutex_.
 * Sign-in has to succeed before loads, saves or clears do anything.
 */
#include "game/persistence/cloud/cloud_save_service.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/persistence/cloud/cloud_account.h"
#include "game/persistence/cloud/cloud_merge.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/value_text.h"
#include "game/story/language/language_system.h"

namespace game {

namespace {

CloudSaveService*& activeSlot() {
    static CloudSaveService* service = nullptr;
    return service;
}

constexpr const char* kPlayCountKey = "playCount";

std::string languageName(int language) {
    auto settings = GlobalSetting::main();
    auto found = settings->SystemLanguageToStringDictionary.find(static_cast<SystemLanguage>(language));
    // A language without an entry is shown by its number, so the log line still says which one it
    // was.
    return found == settings->SystemLanguageToStringDictionary.end() ? std::to_string(language) : found->second;
}

}  // namespace

CloudSaveService* CloudSaveService::active() {
    return activeSlot();
}

CloudSaveService::CloudSaveService(std::unique_ptr<CloudBackend> backend) : backend_(std::move(backend)) {
    if (activeSlot()) hm::log::info("已經有了CloudSaveService，所以刪除舊的，保留新的。");
    // Only the pointer moves: an earlier service keeps its thread until its owner destroys it, and
    // its destructor then leaves the slot to the newer one.
    activeSlot() = this;
    // Started in the constructor's body, when the members have been initialised, because the loop
    // uses them at once.
    thread_ = std::thread([this] { workLoop(); });
}

CloudSaveService::~CloudSaveService() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot test the flag, miss the change and then
        // sleep through the wake-up.
        stopping_ = true;
    }
    // Ends a request in progress, so that the join below need not wait for its whole deadline.
    backend_->cancel();
    wake_.notify_all();
    // Jobs hold a bare this, so the worker must be finished before the members go away. Answers
    // not yet pumped are dropped.
    thread_.join();
    if (activeSlot() == this) activeSlot() = nullptr;
}

void CloudSaveService::post(std::function<Answer()> work) {
    // Counts a job from here until pump takes its answer, so it covers queued, running and
    // answered work alike.
    ++pending_;
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    wake_.notify_all();
}

void CloudSaveService::workLoop() {
    while (true) {
        std::function<Answer()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            // Stopping is tested before the queue, so jobs still waiting are discarded, not run.
            if (stopping_) return;
            work = std::move(work_.front());
            work_.pop_front();
        }
        // Runs without the lock: a request may take long, and jobs take mutex_ themselves through
        // knownVersion and setKnownVersion.
        Answer answer = work();
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(answer));
    }
}

void CloudSaveService::pump() {
    while (true) {
        Answer answer;
        {
            // The lock covers only the removal. The answer runs after it is released, since it may
            // post new work, which locks again.
            std::lock_guard lock(mutex_);
            if (answers_.empty()) return;
            answer = std::move(answers_.front());
            answers_.pop_front();
        }
        --pending_;
        answer();
    }
}

CloudDeadline CloudSaveService::deadline() const {
    // While a start is under way its load gets the time sign-in left over, not a fresh limit.
    return startDeadline_.value_or(std::chrono::steady_clock::now() + startLimit);
}

void CloudSaveService::start(bool thenLoad) {
    loadAfterSignIn_ = thenLoad;
    startDeadline_ = std::chrono::steady_clock::now() + startLimit;
    // Copied for the job, so the worker never reads startDeadline_, which the answers reset.
    CloudDeadline until = *startDeadline_;
    post([this, until] {
        CloudResult result = backend_->signIn(until);
        return [this, result] { onSignedIn(result); };
    });
}

void CloudSaveService::onSignedIn(const CloudResult& result) {
    authenticated_ = result.ok();
    if (!authenticated_) {
        hm::log::info("Social.localUser.Authenticate:failed");
        startDeadline_.reset();
        fail(result, nullptr);
        return;
    }
    hm::log::info("Social.localUser.Authenticate:success");
    if (loadAfterSignIn_) {
        // startDeadline_ stays set for this load; onSavedGameDataRead clears it when the answer
        // arrives.
        LoadAndMaybeSaveData();
    } else {
        startDeadline_.reset();
    }
}

void CloudSaveService::LoadAndMaybeSaveData() {
    if (!authenticated_) return;
    save = false;
    CloudDeadline until = deadline();
    std::string name = saveName;
    post([this, until, name] {
        CloudFile file;
        CloudResult result = backend_->read(name, file, until);
        // Recorded on the worker before the answer is pumped, so a write already queued behind
        // this read uses the right version.
        if (result.ok()) setKnownVersion(versionOf(file));
        return [this, result, file] { onSavedGameDataRead(result, file); };
    });
}

void CloudSaveService::SaveData() {
    if (!authenticated_) return;
    save = true;
    // The values are taken now, not when the worker reaches the job; later changes need another
    // save.
    CloudProgress progress = localProgress();
    hm::log::info("上傳到雲端:" + cloudBlobText(progress));
    write(encodeCloudBlob(progress), false, 0);
}

void CloudSaveService::clearCloudData() {
    if (!authenticated_) return;
    save = true;
    hm::log::info("正在刪除雲端資料");
    // The file is overwritten with zero bytes, not removed. A later read takes that as no data and
    // sends the local values up.
    write({}, true, 0);
}

void CloudSaveService::write(std::vector<uint8_t> bytes, bool clearing, int round) {
    std::string name = saveName;
    CloudDeadline until = std::chrono::steady_clock::now() + startLimit;
    post([this, bytes = std::move(bytes), clearing, round, name, until] {
        // The version is looked up when the write runs, so writes queued one after another each replace
        // the one before.
        std::optional<std::string> version = knownVersion();
        if (!version) {
            // Never read yet: the version there now is the one we replace.
            CloudFile current;
            CloudResult opened = backend_->read(name, current, until);
            // Without knowing the present version nothing is written, and the failed read is
            // reported as a failed upload.
            if (!opened.ok()) return Answer([this, opened, clearing] { onSavedGameDataWritten(opened, clearing); });
            version = versionOf(current);
        }
        std::string newEtag;
        CloudResult result = backend_->write(name, bytes, *version, newEtag, until);
        if (result.ok()) {
            // A server that names no new tag leaves the version unknown, so the next write reads
            // the file first.
            setKnownVersion(newEtag.empty() ? std::nullopt : std::optional<std::string>(newEtag));
        }
        if (result.status != CloudStatus::Conflict)
            return Answer([this, result, clearing] { onSavedGameDataWritten(result, clearing); });
        CloudFile remote;
        // The other version is fetched in the same job, giving the answer both sides to compare
        // and the next attempt the current tag.
        CloudResult reread = backend_->read(name, remote, until);
        if (reread.ok()) setKnownVersion(versionOf(remote));
        return Answer([this, reread, remote, bytes, clearing, round] { onConflict(reread, remote, bytes, clearing, round); });
    });
}

std::string CloudSaveService::versionOf(const CloudFile& file) {
    // The empty tag tells write that the file must not exist yet; "*" accepts any version when the
    // file is there but untagged.
    if (!file.exists) return "";
    return file.etag.empty() ? "*" : file.etag;
}

std::optional<std::string> CloudSaveService::knownVersion() {
    std::lock_guard lock(mutex_);
    return version_;
}

void CloudSaveService::setKnownVersion(std::optional<std::string> version) {
    std::lock_guard lock(mutex_);
    version_ = std::move(version);
}

void CloudSaveService::onSavedGameDataWritten(const CloudResult& result, bool clearing) {
    if (!result.ok()) {
        fail(result, "雲端存檔上傳失敗");
        return;
    }
    hm::log::info("雲端存檔上傳成功");
    lastResult_ = result;
    CloudAccount::recordResult(clearing ? "cleared" : "ok");
}

void CloudSaveService::onConflict(const CloudResult& readResult, const CloudFile& remote,
                                  const std::vector<uint8_t>& ours, bool clearing, int round) {
    if (!readResult.ok()) {
        fail(readResult, "雲端存檔上傳失敗");
        return;
    }
    // Rounds count from 0, so a chain of retries makes at most kConflictRounds writes before
    // giving up.
    if (round + 1 >= kConflictRounds) {
        fail({CloudStatus::Conflict, "write: the copy kept changing"}, "雲端存檔上傳失敗");
        return;
    }
    // A clear does not weigh the other copy's contents; it tries again against the version just
    // read.
    if (clearing) {
        write({}, true, round + 1);
        return;
    }
    std::string line;
    // The server's copy is passed as the original, so it wins when both are equal.
    CloudVersion chosen = resolveConflict(remote.bytes, ours, line);
    hm::log::info(line);
    if (chosen == CloudVersion::Original) {
        // The newer copy wins: merge it like a fresh read, which writes the merged values back.
        onSavedGameDataRead({}, remote);
    } else {
        // The values are collected afresh, so the retry carries progress made since the first
        // attempt.
        write(encodeCloudBlob(localProgress()), false, round + 1);
    }
}

void CloudSaveService::onSavedGameDataRead(const CloudResult& result, const CloudFile& file) {
    // The start ends with this read, whether it worked or not; later loads get a full limit of
    // their own.
    startDeadline_.reset();
    if (!result.ok()) {
        fail(result, "雲端存檔下載失敗");
        return;
    }
    CloudProgress before = localProgress();
    CloudMerge merge = mergeCloudCopy(before, file.bytes, languageName);
    // Must come before the listeners and SaveData, which builds its upload from the stored values
    // and not from merge.local.
    applyProgress(before, merge.local);
    for (const std::string& line : merge.log) hm::log::info(line);
    lastResult_ = result;
    CloudAccount::recordResult("ok");
    // Listeners run before the upload, so progress they change is included in it.
    run(onDownloadSuccess);
    // Every upload carries the same merged values; more than one only repeats the write.
    if (merge.uploads > 0) SaveData();
}

void CloudSaveService::fail(const CloudResult& result, const char* partLine) {
    // Null after a failed sign-in, which has already logged its own line.
    if (partLine) hm::log::info(partLine);
    hm::log::warning("雲端同步失敗 (cloud sync failed): " + result.reason + "; play goes on with this machine's progress");
    lastResult_ = result;
    CloudAccount::recordResult(result.reason);
    run(onFailed);
}

void CloudSaveService::run(std::vector<std::function<void()>>& listeners) {
    // A listener may add or remove listeners.
    std::vector<std::function<void()>> now = listeners;
    for (auto& listener : now) {
        if (listener) listener();
    }
}

CloudProgress CloudSaveService::localProgress() {
    CloudProgress progress;
    // The logo syncs before the start menu has put the stored chapter into the table: the larger of the
    // two is the chapter this machine reached.
    float stored = f::isExist("ep") ? f::LoadFloat("ep") : 0.0f;
    // With 0 in the table and 5 stored, the result is 5, which keeps an older cloud chapter from
    // winning at startup.
    progress.ep = std::max(DataCenter::getOrAdd0FromFloatTable("ep"), stored);
    progress.language = LanguageSystem::NowLanguageIndex();
    progress.playCount = f::isExist(kPlayCountKey) ? f::LoadInt(kPlayCountKey) : 0;
    return progress;
}

void CloudSaveService::applyProgress(const CloudProgress& before, const CloudProgress& after) {
    // Only values the merge changed are written, so an unchanged language is not applied again.
    if (after.ep != before.ep) {
        DataCenter::GlobalDataFloatTable.set("ep", after.ep);
        f::SaveFloat("ep", after.ep);
    }
    if (after.language != before.language) {
        LanguageSystem::use(after.language);
        LanguageSystem::store();
    }
    if (after.playCount != before.playCount) f::SaveInt(kPlayCountKey, after.playCount);
    // Called once after all the fields, whether or not any of them changed.
    f::HandSave();
}

}  // namespace game
