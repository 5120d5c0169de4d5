/*
 * Turns a preference database into plain text and back, so that a test can compare a store with a
 * golden file or fill one from it. Dumping opens the SQLite file directly and read-only, so it
 * shows what has been committed to disk and not what a store still holds in memory. Loading goes
 * through the store's own setters instead and ends with a flush.
 */
#pragma once
#include <sqlite3.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/platform/pref_store.h"
#include "game/persistence/saving/value_text.h"

namespace game::test {

// The store file as "key<TAB>kind<TAB>value" lines in key order, the form of the golden files.
inline std::string dumpStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        int kind = sqlite3_column_int(stmt, 1);
        if (kind == 0) {
            out += "\tint\t" + std::to_string(sqlite3_column_int64(stmt, 2));
        } else if (kind == 1) {
            // A float is kept as its 32-bit pattern in an integer column, so it is reinterpreted
            // and not converted: 1065353216 (0x3F800000) comes out as 1.0.
            auto pattern = static_cast<uint32_t>(sqlite3_column_int64(stmt, 2));
            out += "\tfloat\t" + floatText(std::bit_cast<float>(pattern));
        } else {
            out += "\ttext\t";
            out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        }
        out += "\n";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Fills a store from the same form.
inline void loadDump(hm::platform::PrefStore& store, const std::string& dump) {
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        // The second tab ends the kind and the rest of the line is the value, so a text value may
        // hold tabs but no line break. For "ep<TAB>int<TAB>5", a is 2 and b is 6.
        size_t a = line.find('\t'), b = line.find('\t', a + 1);
        std::string key = line.substr(0, a), kind = line.substr(a + 1, b - a - 1), value = line.substr(b + 1);
        if (kind == "int")
            store.setInt(key, *parseInt(value));
        else if (kind == "float")
            store.setFloat(key, *parseFloat(value));
        else
            store.setString(key, value);
    }
    store.flush();
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(HM_FIXTURES) + "/saving/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace game::test
