/*
 * Keeps typed preferences in a map in memory and mirrors them to one SQLite table. Opening checks
 * the file, loads its rows and settles on a health state: a damaged file is renamed aside for a
 * fresh one, while one that merely cannot be written stays put and is read if possible. Lookups
 * then use the map alone. Writes change the map and note the latest change per key, and a flush
 * puts those changes into the table in a single transaction. Opening attempts share one handle and
 * one map, so both are reset between attempts.
 */
#include "engine/platform/pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace hm::platform {
namespace {

// Floats are kept as their 32-bit pattern: REAL would turn NaN into NULL, and the bits round-trip
// exactly whatever the value.
enum Kind : int { KindInt = 0, KindFloat = 1, KindText = 2 };

// The value column has no declared type, so SQLite stores what it is given without conversion: the
// text "12" stays text. loadAll relies on this when it compares kind with storage type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";

// Only what SQLite itself calls damage. Permissions, read-only folders, locks and I/O errors say
// nothing about the file's contents, so such a file is never moved.
bool isDamage(int code) {
    // The low byte is the primary code, with detail in the bits above it. SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xff is 11, which is SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// A lock that outlasts the busy timeout is reported like a missing permission. Codes not listed
// here count as Io.
PrefStore::Failure failureOf(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return PrefStore::Failure::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return PrefStore::Failure::NotWritable;
        default:
            return PrefStore::Failure::Io;
    }
}

std::string sqliteError(sqlite3* db, std::string_view what) {
    std::string text(what);
    text += ": ";
    // SQLite leaves the handle null only when it could not allocate one, hence the fixed text.
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return text;
}

// Digits and one dash only, so it fits in a file name. The 15 characters and their terminator fit
// the buffer.
std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames the file and its WAL companions to "<name>.corrupt-<time>[-n]". The WAL must travel with it:
// left behind, SQLite would replay its frames into the fresh file.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + timestamp();
    std::filesystem::path target = base;
    // The time has a resolution of one second, so a second move within it needs a number: "-1",
    // then "-2". Without the check, rename would replace the copy kept earlier.
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    // The main file goes first, so if it cannot be moved its journal stays beside it. An empty
    // path tells the caller that nothing was moved.
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) {
            // The companions take the new name plus their suffix, which is where SQLite looks for
            // them when the kept copy is opened.
            std::filesystem::rename(companion, target.string() + suffix, ec);
        }
    }
    return target;
}

// A file that is missing or cannot be examined counts as 0 bytes, so "larger than 0" also tests
// that a journal exists.
std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

bool isEmptyFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The type is tested as well, since sizeOf answers 0 for a missing file too.
    return std::filesystem::is_regular_file(file, ec) && sizeOf(file) == 0;
}

// A read-only URI for the file. Immutable opens take no locks and make no -wal or -shm files.
std::string readOnlyUri(const std::filesystem::path& file, bool immutable) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Other characters are percent-encoded, because a '?' or '#' in the path would end it early. A
    // space is 0x20, so its halves 2 and 0 give "%20". The unsigned type keeps bytes above 127
    // valid for isalnum and as table indexes.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

}  // namespace

// A failed open does not throw. It shows in health_ and problem_, and lookups on the empty map
// then give their fallbacks.
PrefStore::PrefStore(std::filesystem::path file, Access access) : file_(std::move(file)) {
    if (access == Access::ReadOnly) {
        openForReading();
    } else {
        openForWriting();
    }
    if (health_ != Health::Ok)
        log::error("<color=red>preference store " + file_.string() + ": " + problem_ + "</color>");
}

// Tries to open for writing first. An error that is not damage leads to a read-only attempt on the
// untouched file, and damage leads to moving the file aside and starting again.
void PrefStore::openForWriting() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    OpenError error;
    // SQLite takes a 0-byte file for an empty database in silence, and deletes a journal beside it. A
    // run killed between creating the file and writing its header leaves one with nothing in it; with
    // frames in its journal it is damage, the journal the only copy of the data.
    bool empty = isEmptyFile(file_);
    if (empty && sizeOf(file_.string() + "-wal") > 0) {
        error = {"the file is empty (0 bytes) but its journal is not", true};
    } else if (openWritable(error)) {
        // The size was taken before opening, because by now openWritable has put a table in the
        // file.
        if (empty) {
            health_ = Health::Empty;
            problem_ = "was empty (0 bytes), so it held no saves; a fresh store starts in it";
        }
        return;
    }
    // A failed attempt can leave an open handle and part of the rows behind. Both must go before
    // the next attempt, and before the file is renamed.
    close();
    values_.clear();

    if (!error.damage) {
        // Nothing says the contents are bad: leave the file exactly as it is and read what can be read.
        OpenError readError;
        if (std::filesystem::exists(file_, ec) && openReadOnly(readError)) {
            readOnly_ = true;
            health_ = Health::ReadOnly;
            problem_ = "cannot be written (" + error.text + "); the saves can be read but nothing is saved";
            // After a successful read this text is set only when the journal had to be skipped.
            if (!readError.text.empty()) problem_ += "; " + readError.text;
            return;
        }
        close();
        values_.clear();
        // A damaged file without write permission ends up here: openWritable stops at the
        // permission test before checking the contents, and the read attempt then finds the
        // damage.
        if (readError.damage) {
            health_ = Health::Damaged;
            problem_ = "is damaged (" + readError.text + ") and cannot be written (" + error.text +
                       "); it is left as it is and nothing is saved";
        } else {
            health_ = Health::Unavailable;
            problem_ = "cannot be opened (" + error.text + "); it is left as it is and nothing is saved";
        }
        return;
    }

    movedAside_ = moveAside(file_);
    // If the damaged file cannot be moved, no fresh store is opened, as that would mean writing
    // into the damaged one.
    if (movedAside_.empty()) {
        health_ = Health::Damaged;
        problem_ = "is damaged (" + error.text + ") and could not be moved aside; nothing is saved";
        return;
    }
    health_ = Health::MovedAside;
    // Built before the second attempt, because openWritable overwrites error when it fails.
    problem_ =
        "was damaged (" + error.text + "); kept as " + movedAside_.string() + ", starting a fresh store";
    // The health stays MovedAside whether or not this succeeds, and problem_ tells the two cases
    // apart.
    if (openWritable(error)) return;
    close();
    values_.clear();
    problem_ += "; the fresh store cannot be opened either (" + error.text + "), so nothing is saved";
}

// Unlike opening for writing, this makes no folder, starts no fresh store and moves nothing aside,
// whatever state the file is in.
void PrefStore::openForReading() {
    readOnly_ = true;
    std::error_code ec;
    OpenError error;
    if (!std::filesystem::exists(file_, ec)) {
        health_ = Health::Unavailable;
        problem_ = "there is no such file";
        return;
    }
    // Caught before SQLite sees the file, since it would open 0 bytes as a valid database with no
    // tables.
    if (isEmptyFile(file_)) {
        bool journal = sizeOf(file_.string() + "-wal") > 0;
        health_ = journal ? Health::Damaged : Health::Empty;
        problem_ = journal ? "the file is empty (0 bytes) but its journal is not" : "the file is empty (0 bytes)";
        return;
    }
    if (openReadOnly(error)) {
        // Read whole but for the journal: say so, the reader may be looking at an older state.
        if (!error.text.empty()) {
            health_ = Health::ReadOnly;
            problem_ = error.text;
        }
        return;
    }
    close();
    values_.clear();
    health_ = error.damage ? Health::Damaged : Health::Unavailable;
    problem_ = (error.damage ? "is damaged (" : "cannot be read (") + error.text + ")";
}

PrefStore::~PrefStore() {
    // Changes can still be waiting here when automatic flushing is off or an earlier flush failed.
    if (hasPendingChanges() && writable()) flush();
    close();
}

std::filesystem::path PrefStore::mainFile() {
    return dataFolder() / "preferences.sqlite";
}

namespace {
std::unique_ptr<PrefStore>& mainStore() {
    // The log is made first so that it outlives the store, whose destructor may log a failed flush.
    log::enabled();
    static std::unique_ptr<PrefStore> store;
    return store;
}
}  // namespace

// Opened on first use with the data folder of that moment, so an override has to be set before the
// first call. Later changes do not move the open store.
PrefStore& PrefStore::main() {
    if (!mainStore()) mainStore() = std::make_unique<PrefStore>(mainFile());
    return *mainStore();
}

bool PrefStore::mainIsOpen() {
    return mainStore() != nullptr;
}

bool PrefStore::flushMain() {
    // A store that was not opened has nothing to write, so this answers true and does not open it.
    return !mainStore() || mainStore()->flush();
}

bool PrefStore::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    // SQLite may give no message, in which case the text for the code stands in. The message is
    // allocated by SQLite and has to go back through sqlite3_free, which accepts null.
    error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
}

// On failure the handle may still be open, since SQLite usually gives one even when opening fails.
// The caller must call close() before trying again.
bool PrefStore::openWritable(OpenError& error) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = {sqliteError(db_, "open"), isDamage(rc)};
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite quietly falls back to reading a file it may not write; that is not a store we can save in.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = {"no permission to write the file", false};
        return false;
    }

    // journal_mode answers the mode it ended up in; anything but WAL means the file is not usable as ours.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) {
        error = {sqliteError(db_, "journal_mode"), isDamage(sqlite3_errcode(db_))};
        return false;
    }
    rc = sqlite3_step(stmt);
    // The column text belongs to the statement, so it is copied before sqlite3_finalize frees it.
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        error = {sqliteError(db_, "journal_mode"), isDamage(rc)};
        return false;
    }
    if (mode != "wal") {
        // Not counted as damage, so the caller falls back to reading and does not move the file.
        error = {"journal mode stayed " + mode, false};
        return false;
    }
    std::string text;
    // In WAL mode FULL syncs the journal at each commit. With NORMAL the latest commits could be
    // lost in a power cut.
    if (!exec("PRAGMA synchronous=FULL", text)) {
        error = {text, isDamage(sqlite3_errcode(db_))};
        return false;
    }
    // The order matters: the contents are checked before the schema is written, and the table
    // exists before its rows are read.
    return check(error) && prepare(error) && loadAll(error);
}

// Success can come with text in error, which is then a note that the journal was skipped and not a
// failure.
bool PrefStore::openReadOnly(OpenError& error) {
    // With frames in the journal the file alone is not the newest state, so the journal is read through
    // SQLite's locks; without them (or when that fails) the file is read as it stands.
    bool journal = sizeOf(file_.string() + "-wal") > 0;
    for (bool immutable : {false, true}) {
        // With a journal the normal open is tried first and the immutable one second. Without a
        // journal only the immutable one runs.
        if (!immutable && !journal) continue;
        close();
        values_.clear();
        int rc = sqlite3_open_v2(readOnlyUri(file_, immutable).c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 2000);
            if (check(error) && loadAll(error)) {
                error.text = immutable && journal
                                 ? "its journal " + file_.string() +
                                       "-wal could not be read, so the newest changes may be missing"
                                 : "";
                return true;
            }
        } else {
            error = {sqliteError(db_, "open"), isDamage(rc)};
        }
        // Damage ends the search at once, so a later attempt cannot replace the finding with a
        // milder error.
        if (error.damage) return false;
    }
    return false;
}

// SQLite answers a single row "ok" for a sound file and otherwise describes the problems. A file
// too broken to check fails in prepare or step instead, and isDamage judges that code.
bool PrefStore::check(OpenError& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        error = {sqliteError(db_, "quick_check"), isDamage(sqlite3_errcode(db_))};
        return false;
    }
    int rc = sqlite3_step(stmt);
    std::string result = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) {
        error = {sqliteError(db_, "quick_check"), isDamage(rc)};
        return false;
    }
    if (result != "ok") {
        // Only the first line of the report is kept. Without a line break find answers npos, and
        // substr then takes it all.
        error = {"quick_check: " + result.substr(0, result.find('\n')), true};
        return false;
    }
    return true;
}

bool PrefStore::prepare(OpenError& error) {
    std::string text;
    if (!exec(kSchema, text)) {
        error = {text, isDamage(sqlite3_errcode(db_))};
        return false;
    }
    // Preparing looks the table up, so the schema must have run first. If just the first statement
    // is prepared, close() still finalizes it.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
        error = {sqliteError(db_, "prepare"), isDamage(sqlite3_errcode(db_))};
        return false;
    }
    return true;
}

// Fills values_ row by row, so a failure part way leaves some rows in it. The callers clear the
// map in that case.
bool PrefStore::loadAll(OpenError& error) {
    // A database without our table (a file opened only for reading) holds no preferences yet.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        error = {sqliteError(db_, "read"), isDamage(sqlite3_errcode(db_))};
        return false;
    }
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) {
        error = {sqliteError(db_, "read"), isDamage(rc)};
        return false;
    }
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        error = {sqliteError(db_, "read"), isDamage(sqlite3_errcode(db_))};
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Key and text are read by length, so a zero byte inside them does not cut them short.
        // SQLite can answer null for zero length, and the "" stands in because std::string cannot
        // take null.
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int kind = sqlite3_column_int(stmt, 1);
        int type = sqlite3_column_type(stmt, 2);
        // The kind and the storage type must agree. A row marked as a float but holding text falls
        // through to the warning.
        if (kind == KindInt && type == SQLITE_INTEGER) {
            values_[key] = static_cast<int32_t>(sqlite3_column_int64(stmt, 2));
        } else if (kind == KindFloat && type == SQLITE_INTEGER) {
            // Turns the stored bit pattern back into a float: 1065353216 is 0x3F800000, which is
            // 1.0f.
            values_[key] = std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(stmt, 2)));
        } else if (kind == KindText && type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 2));
            values_[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        } else {
            // A row no version of the game writes: skip it, keep the rest of the player's data.
            log::warning("preference store: skipping an unreadable value under \"" + key + "\"");
        }
    }
    sqlite3_finalize(stmt);
    // The loop ends on any code but a row, so only SQLITE_DONE means that the whole table was
    // read.
    if (rc != SQLITE_DONE) {
        error = {sqliteError(db_, "read"), isDamage(rc)};
        return false;
    }
    return true;
}

// Statements are finalized before their connection closes. Finalizing null does nothing and the
// pointers are reset, so this can be called again or after an open that failed early.
void PrefStore::close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<PrefStore::Value> PrefStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// A value of another type gives the fallback and is not converted: after 3.0f is set under a key,
// getInt on it answers the fallback.
int32_t PrefStore::getInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float PrefStore::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool PrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PrefStore::set(std::string_view key, Value value) {
    // This copy must come first, as the next line moves the value away. A false result means that
    // the flush failed, yet the value can be read and stays pending.
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
    return afterWrite();
}

bool PrefStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // An absent key has nothing to remove, so no write is caused.
    if (it == values_.end()) return true;
    values_.erase(it);
    // An empty entry means "delete this row". It replaces a pending value for the key, so a set
    // followed by a delete writes only the delete.
    pending_.insert_or_assign(std::string(key), std::nullopt);
    return afterWrite();
}

// Earlier pending changes are dropped because the clear covers them. Setting a, deleting all and
// setting b flushes as one DELETE of all rows and then an upsert of b.
bool PrefStore::deleteAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
    return afterWrite();
}

bool PrefStore::afterWrite() {
    // With automatic flushing off this answers true without touching the disk, so errors show up
    // only at a later flush.
    return !autoFlush_ || flush();
}

bool PrefStore::writePending(std::string& error) {
    // The clear runs before the single changes, as pending_ holds just those made after it.
    // flush() has already begun the transaction around both.
    if (clearPending_ && !exec("DELETE FROM prefs", error)) return false;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes SQLite use the bytes in place. They belong to pending_, which does
        // not change during the loop, and the bindings are cleared before the next entry.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, KindInt);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(stmt, 2, KindFloat);
                // Bound as 64 bits because the pattern is unsigned: -1.0f is 0xBF800000, or
                // 3212836864, which does not fit in a signed 32-bit integer.
                sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, KindText);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) {
            error = sqliteError(db_, "write \"" + key + "\"");
            return false;
        }
    }
    return true;
}

// Writes all pending changes or none of them. After a failure they stay pending, so the next flush
// tries them again together with newer ones.
bool PrefStore::flush() {
    if (!hasPendingChanges()) return true;
    if (!writable()) {
        // Said once at open; every write would repeat it.
        lastError_ =
            "the store cannot be written: " + file_.string() + (problem_.empty() ? "" : " " + problem_);
        lastFailure_ = Failure::NotWritable;
        return false;
    }
    std::string error;
    int code = SQLITE_OK;
    // IMMEDIATE takes the write lock at the start, so a competing writer is noticed before any row
    // is written.
    if (exec("BEGIN IMMEDIATE", error)) {
        if (writePending(error) && exec("COMMIT", error)) {
            // Forgotten only once COMMIT has succeeded, since until then the table may not hold
            // them.
            pending_.clear();
            clearPending_ = false;
            lastError_.clear();
            lastFailure_ = Failure::None;
            return true;
        }
        // Read before the rollback, which would replace the connection's error code with its own
        // result.
        code = sqlite3_extended_errcode(db_);
        std::string ignored;
        // SQLite rolls back by itself after some errors, such as a full disk. Autocommit is then
        // on again and there is no transaction left to end.
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", ignored);
    } else {
        code = sqlite3_extended_errcode(db_);
    }
    lastError_ = error;
    lastFailure_ = failureOf(code);
    log::error("<color=red>preference store: flush failed: " + error + "</color>");
    return false;
}

// TRUNCATE copies the whole journal into the main file and cuts the journal to zero bytes, so the
// file alone then holds every flushed change. Pending changes are not flushed here.
bool PrefStore::checkpoint() {
    if (!writable()) return false;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    log::warning("preference store: the journal could not be copied into " + file_.string() + " (" +
                 sqlite3_errmsg(db_) + "); the flushed changes are safe in " + file_.string() + "-wal");
    return false;
}

// Caps the database size in whole pages, rounding down: 10000 bytes with 4096-byte pages gives 2
// pages, or 8192 bytes. A write that needs more fails with SQLITE_FULL, which flush() reports as
// DiskFull.
bool PrefStore::limitSize(int64_t bytes) {
    if (!writable()) return false;
    // Answers the first column of the first row, or -1 on failure, so both uses below can test for
    // a positive number.
    auto pragma = [this](const std::string& sql) -> int64_t {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
        int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    };
    int64_t pageSize = pragma("PRAGMA page_size");
    if (pageSize <= 0) return false;
    // At least one page is asked for, since bytes / pageSize is 0 for small limits. SQLite does
    // not set the limit below the current size, and it answers the limit now in force.
    return pragma("PRAGMA max_page_count=" + std::to_string(std::max<int64_t>(1, bytes / pageSize))) > 0;
}

}  // namespace hm::platform
