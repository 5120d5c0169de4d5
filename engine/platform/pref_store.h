#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hm::platform {

// The player's persistent key-value store: one int, float or text per exact key (any bytes, usually
// UTF-8, case-sensitive). Reads come from an in-memory copy; writes go to that copy and reach the disk
// when flushed, all pending changes in one SQLite transaction (WAL, synchronous=FULL), so a crash or a
// power cut leaves the last committed flush intact. See docs/preference-store.md.
class PrefStore {
  public:
    using Value = std::variant<int32_t, float, std::string>;

    // Opens or creates the store file. A corrupt or unreadable file is moved aside (kept) with a log line
    // and a fresh store starts. When not even a fresh file can be made, the store runs in memory and
    // every flush reports failure.
    explicit PrefStore(std::filesystem::path file);
    // Flushes what is pending.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The game's store, "preferences.sqlite" in the persistent data folder, opened on first use.
    static PrefStore& main();
    static std::filesystem::path mainFile();
    // Flushes the game's store if it was ever opened.
    static bool flushMain();

    // The stored value, or the fallback when the key is missing or holds another kind.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<Value> get(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    // Each write answers false only when it flushed (auto flush on) and that flush failed.
    bool setInt(std::string_view key, int32_t value) { return set(key, Value(value)); }
    bool setFloat(std::string_view key, float value) { return set(key, Value(value)); }
    bool setString(std::string_view key, std::string_view value) {
        return set(key, Value(std::string(value)));
    }
    bool set(std::string_view key, Value value);
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Writes every pending change in one transaction. On failure (full disk, I/O error) the file keeps
    // its last committed state, the changes stay pending for the next flush, and lastError() says why.
    bool flush();
    bool hasPendingChanges() const { return clearPending_ || !pending_.empty(); }
    const std::string& lastError() const { return lastError_; }

    // On by default: every write flushes at once. Code that writes many keys switches it off and
    // flushes once at the end.
    void setAutoFlush(bool on) { autoFlush_ = on; }
    bool autoFlush() const { return autoFlush_; }

    const std::filesystem::path& file() const { return file_; }
    // False when the store could not open any file and lives in memory only.
    bool persistent() const { return db_ != nullptr; }
    // Where a corrupt file was moved at open; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAside_; }

  private:
    bool open(std::string& error, bool& corrupt);
    void close();
    bool loadAll(std::string& error, bool& corrupt);
    bool afterWrite();
    bool exec(const char* sql, std::string& error);
    bool writePending(std::string& error);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last successful flush: a value to write, or none to delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearPending_ = false;
    bool autoFlush_ = true;
    std::string lastError_;
};

}  // namespace hm::platform
