#include "engine/platform/pref_store.h"

#include <sqlite3.h>

#include <bit>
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

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";

bool isCorruption(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string sqliteError(sqlite3* db, std::string_view what) {
    std::string text(what);
    text += ": ";
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return text;
}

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
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) {
            std::filesystem::rename(companion, target.string() + suffix, ec);
        }
    }
    return target;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string error;
    bool corrupt = false;
    if (open(error, corrupt)) return;
    close();
    values_.clear();
    if (corrupt && std::filesystem::exists(file_, ec)) {
        movedAside_ = moveAside(file_);
        if (movedAside_.empty()) {
            log::error("<color=red>preference store " + file_.string() +
                       " is unreadable and could not be moved aside (" + error + ")</color>");
            return;
        }
        log::error("<color=red>preference store " + file_.string() + " was unreadable (" + error +
                   "); kept as " + movedAside_.string() + ", starting a fresh store</color>");
        if (open(error, corrupt)) return;
        close();
    }
    log::error("<color=red>preference store " + file_.string() + " cannot be opened (" + error +
               "); keeping preferences in memory only</color>");
}

PrefStore::~PrefStore() {
    if (hasPendingChanges()) flush();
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

PrefStore& PrefStore::main() {
    if (!mainStore()) mainStore() = std::make_unique<PrefStore>(mainFile());
    return *mainStore();
}

bool PrefStore::flushMain() {
    return !mainStore() || mainStore()->flush();
}

bool PrefStore::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
}

bool PrefStore::open(std::string& error, bool& corrupt) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = sqliteError(db_, "open");
        corrupt = isCorruption(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    auto fail = [&](std::string text) {
        error = std::move(text);
        corrupt = isCorruption(sqlite3_errcode(db_));
        return false;
    };

    // journal_mode answers the mode it ended up in; anything but WAL means the file is not usable as ours.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) {
        return fail(sqliteError(db_, "journal_mode"));
    }
    rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(sqliteError(db_, "journal_mode"));
    if (mode != "wal") {
        error = "journal mode stayed " + mode;
        return false;
    }
    if (!exec("PRAGMA synchronous=FULL", error)) return fail(error);

    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        return fail(sqliteError(db_, "quick_check"));
    }
    rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(sqliteError(db_, "quick_check"));
    if (check != "ok") {
        error = "quick_check: " + check.substr(0, check.find('\n'));
        corrupt = true;
        return false;
    }

    if (!exec(kSchema, error)) return fail(error);
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
        return fail(sqliteError(db_, "prepare"));
    }
    return loadAll(error, corrupt);
}

bool PrefStore::loadAll(std::string& error, bool& corrupt) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqliteError(db_, "read");
        corrupt = isCorruption(sqlite3_errcode(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int kind = sqlite3_column_int(stmt, 1);
        int type = sqlite3_column_type(stmt, 2);
        if (kind == KindInt && type == SQLITE_INTEGER) {
            values_[key] = static_cast<int32_t>(sqlite3_column_int64(stmt, 2));
        } else if (kind == KindFloat && type == SQLITE_INTEGER) {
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
    if (rc != SQLITE_DONE) {
        error = sqliteError(db_, "read");
        corrupt = isCorruption(rc);
        return false;
    }
    return true;
}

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
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
    return afterWrite();
}

bool PrefStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return true;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
    return afterWrite();
}

bool PrefStore::deleteAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
    return afterWrite();
}

bool PrefStore::afterWrite() {
    return !autoFlush_ || flush();
}

bool PrefStore::writePending(std::string& error) {
    if (clearPending_ && !exec("DELETE FROM prefs", error)) return false;
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* stmt = value ? upsert_ : erase_;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const auto* i = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, KindInt);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(stmt, 2, KindFloat);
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

bool PrefStore::flush() {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        lastError_ = "the store has no file: " + file_.string();
        return false;
    }
    std::string error;
    if (exec("BEGIN IMMEDIATE", error)) {
        if (writePending(error) && exec("COMMIT", error)) {
            pending_.clear();
            clearPending_ = false;
            lastError_.clear();
            return true;
        }
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", ignored);
    }
    lastError_ = error;
    log::error("<color=red>preference store: flush failed: " + error + "</color>");
    return false;
}

}  // namespace hm::platform
