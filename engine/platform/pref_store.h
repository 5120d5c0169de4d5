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

    // ReadOnly never creates, writes, moves or locks anything on disk (for tools that only look).
    enum class Access { ReadWrite, ReadOnly };

    // What opening the file found. Only real damage ever moves a file; a file that cannot be written
    // or read is left exactly as it is.
    enum class Health {
        Ok,           // opened as asked
        Empty,        // the file had 0 bytes (a first run killed at once): it held nothing, and is used
        MovedAside,   // damaged: kept under movedAsideTo(), a fresh store started
        Damaged,      // damaged, and left in place (read-only access, or it could not be moved)
        ReadOnly,     // read whole, but it cannot be written: every flush fails
        Unavailable,  // could not be read (locked, no permission, not a file): in memory only
    };

    // Why the last flush failed.
    enum class Failure { None, DiskFull, NotWritable, Io };

    // Opens or creates the store file (ReadWrite) or only reads it (ReadOnly). Problems are logged once
    // and kept in health() and problem().
    explicit PrefStore(std::filesystem::path file, Access access = Access::ReadWrite);
    // Flushes what is pending.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The game's store, "preferences.sqlite" in the persistent data folder, opened on first use.
    static PrefStore& main();
    static std::filesystem::path mainFile();
    // Flushes the game's store if it was ever opened.
    static bool flushMain();
    // Whether the game's store has been opened.
    static bool mainIsOpen();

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

    // Writes every pending change in one transaction. On failure (full disk, I/O error, a store that
    // cannot be written) the file keeps its last committed state, the changes stay pending for the next
    // flush, and lastError() / lastFailure() say why.
    bool flush();
    bool hasPendingChanges() const { return clearPending_ || !pending_.empty(); }
    const std::string& lastError() const { return lastError_; }
    Failure lastFailure() const { return lastFailure_; }

    // Copies the journal into the main file and empties it, so that the file alone holds every flushed
    // change (a backup or a lost journal cannot bring an older state back). False, logged, when another
    // connection kept it from finishing; the flushed data is safe either way.
    bool checkpoint();
    // Caps the file at about this many bytes for this connection (SQLite's max_page_count): a flush
    // that would grow it further fails as on a full disk. Tests use it to run out of space.
    bool limitSize(int64_t bytes);

    // On by default: every write flushes at once. Code that writes many keys switches it off and
    // flushes once at the end.
    void setAutoFlush(bool on) { autoFlush_ = on; }
    bool autoFlush() const { return autoFlush_; }

    const std::filesystem::path& file() const { return file_; }
    Health health() const { return health_; }
    // What went wrong at open, for the log and the player; empty when health() is Ok.
    const std::string& problem() const { return problem_; }
    // Whether flushes can reach the file at all.
    bool writable() const { return db_ != nullptr && !readOnly_; }
    // Where a damaged file was moved at open; empty when none was.
    const std::filesystem::path& movedAsideTo() const { return movedAside_; }

  private:
    struct OpenError {
        std::string text;
        bool damage = false;
    };
    bool openWritable(OpenError& error);
    bool openReadOnly(OpenError& error);
    bool prepare(OpenError& error);
    bool check(OpenError& error);
    void close();
    bool loadAll(OpenError& error);
    bool afterWrite();
    bool exec(const char* sql, std::string& error);
    bool writePending(std::string& error);
    void openForWriting();
    void openForReading();

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool readOnly_ = false;
    Health health_ = Health::Ok;
    std::string problem_;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last successful flush: a value to write, or none to delete.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearPending_ = false;
    bool autoFlush_ = true;
    std::string lastError_;
    Failure lastFailure_ = Failure::None;
};

}  // namespace hm::platform
