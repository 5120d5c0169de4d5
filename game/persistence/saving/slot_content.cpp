/*
 * Turns the stored entries of one save slot into a SlotContent, or reports why it cannot. read()
 * loads the exist flag, the scene name, the bool table and the float table in that order, feeds
 * each accepted entry to one SlotChecksum, and then compares the result with the stored checksum.
 * slotChecksum() hashes records held in memory under the same entry names, kinds and order. The
 * two walks must change together, or slots that carry a checksum are refused.
 */
#include "game/persistence/saving/slot_content.h"

#include <variant>

#include "game/persistence/saving/f.h"
#include "game/persistence/saving/slot_checksum.h"

namespace game {
namespace {

using Value = hm::platform::PrefStore::Value;

// Null when the entry is absent or holds another kind. The pointer aims into the optional, so the
// caller must keep that optional alive while using it.
template <class T>
const T* as(const std::optional<Value>& value) {
    return value ? std::get_if<T>(&*value) : nullptr;
}

// V is the type kept in memory and Stored the kind in the store: bools are stored as int32_t. A
// failure can leave `into` partly filled, which is harmless because read() then drops the whole
// content.
template <class V, class Stored>
bool readTable(int32_t slot, const char* table, OrderedTable<V>& into, SlotChecksum& checksum,
               std::string& why) {
    std::string name = table;
    std::string countKey = slotKey(slot, name + "-count");
    auto count = f::LoadValue(countKey);
    const int32_t* n = as<int32_t>(count);
    if (!n) {
        why = countKey + " is missing";
        return false;
    }
    // A count of exactly kMaxTableEntries still passes. Checking before the loop keeps a damaged
    // count from driving a huge number of loads.
    if (*n < 0 || *n > kMaxTableEntries) {
        why = countKey + " = " + std::to_string(*n) + " is out of bounds";
        return false;
    }
    // Hashed under the entry name without the slot prefix, so equal records give the same checksum
    // in whichever slot they lie.
    checksum.add(name + "-count", *count);
    for (int32_t i = 0; i < *n; ++i) {
        std::string entry = name + "-" + std::to_string(i);
        auto key = f::LoadValue(slotKey(slot, entry + "-key"));
        auto value = f::LoadValue(slotKey(slot, entry + "-value"));
        const std::string* k = as<std::string>(key);
        const Stored* v = as<Stored>(value);
        if (!k || !v) {
            why = slotKey(slot, entry) + (k ? "-value" : "-key") + " is missing or of the wrong kind";
            return false;
        }
        if (into.contains(*k)) {
            why = "\"" + *k + "\" appears twice in " + name;
            return false;
        }
        checksum.add(entry + "-key", *key);
        checksum.add(entry + "-value", *value);
        // Any non-zero number loads as true, but the checksum took the stored number itself: a
        // stored 2 does not hash like the 1 that slotChecksum() uses for true.
        if constexpr (std::is_same_v<V, bool>) {
            into.add(*k, *v != 0);
        } else {
            into.add(*k, *v);
        }
    }
    return true;
}

std::optional<SlotContent> read(int32_t slot, const std::function<bool(std::string_view)>& sceneKnown,
                                std::string& why, SlotProblem& problem) {
    // Set first so that each later early return reports damage by default; only the empty slot and
    // the full success change it.
    problem = SlotProblem::damaged;
    SlotChecksum checksum;
    auto existValue = f::LoadValue(slotKey(slot, "exist"));
    const int32_t* exist = as<int32_t>(existValue);
    if (!exist || *exist == 0) {
        why = "the slot holds no save";
        problem = SlotProblem::empty;
        return std::nullopt;
    }
    checksum.add("exist", *existValue);
    SlotContent content;
    auto scene = f::LoadValue(slotKey(slot, "player-scene-name"));
    const std::string* sceneName = as<std::string>(scene);
    if (!sceneName || sceneName->empty()) {
        why = "the scene name is missing";
        return std::nullopt;
    }
    checksum.add("player-scene-name", *scene);
    content.sceneName = *sceneName;
    if (!readTable<bool, int32_t>(slot, kBoolTableName, content.boolTable, checksum, why))
        return std::nullopt;
    if (!readTable<float, float>(slot, kFloatTableName, content.floatTable, checksum, why))
        return std::nullopt;

    // Checked before the scene name is trusted: a damaged name is damage, not an unknown scene.
    auto stored = f::LoadValue(slotKey(slot, kChecksumEntry));
    // A missing checksum is accepted and leaves `checksummed` false, while one of the wrong kind
    // is refused like a mismatch.
    if (stored) {
        const std::string* text = as<std::string>(stored);
        if (!text || *text != checksum.text()) {
            why = "the saved records do not match the slot's checksum (the save is damaged)";
            return std::nullopt;
        }
        content.checksummed = true;
    }
    // An empty function skips this check, so a caller without a scene list can still read the
    // slot.
    if (sceneKnown && !sceneKnown(content.sceneName)) {
        why = "the scene \"" + content.sceneName + "\" is not in the build list";
        return std::nullopt;
    }
    problem = SlotProblem::none;
    return content;
}

}  // namespace

std::string slotKey(int32_t slot, std::string_view entry) {
    std::string key = "save-block-" + std::to_string(slot) + ":";
    key += entry;
    return key;
}

std::string slotChecksum(const std::string& sceneName, const OrderedTable<bool>& boolTable,
                         const OrderedTable<float>& floatTable) {
    SlotChecksum checksum;
    // The flag is hashed as int32_t 1, the value a checksummed slot must hold: an exist of 2
    // passes the non-zero test in read() but fails the comparison.
    checksum.add("exist", Value(int32_t{1}));
    checksum.add("player-scene-name", Value(sceneName));
    auto addTable = [&checksum](const std::string& name, const auto& table) {
        checksum.add(name + "-count", Value(static_cast<int32_t>(table.size())));
        int32_t i = 0;
        for (const auto& [key, value] : table) {
            std::string entry = name + "-" + std::to_string(i++);
            checksum.add(entry + "-key", Value(key));
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
                checksum.add(entry + "-value", Value(int32_t{value ? 1 : 0}));
            } else {
                checksum.add(entry + "-value", Value(value));
            }
        }
    };
    addTable(kBoolTableName, boolTable);
    addTable(kFloatTableName, floatTable);
    return checksum.text();
}

std::optional<SlotContent> readSlot(int32_t slot, const std::function<bool(std::string_view)>& sceneKnown,
                                    std::string& why, SlotProblem* problem) {
    SlotProblem found = SlotProblem::none;
    auto content = read(slot, sceneKnown, why, found);
    // read() works on a local, so a caller that does not care which problem occurred may pass
    // null.
    if (problem) *problem = found;
    return content;
}

}  // namespace game
