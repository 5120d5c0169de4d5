#include "game/persistence/saving/slot_content.h"

#include <variant>

#include "game/persistence/saving/f.h"

namespace game {
namespace {

using Value = hm::platform::PrefStore::Value;

template <class T>
const T* as(const std::optional<Value>& value) {
    return value ? std::get_if<T>(&*value) : nullptr;
}

template <class V, class Stored>
bool readTable(int32_t slot, const char* table, OrderedTable<V>& into, std::string& why) {
    std::string name = table;
    std::string countKey = slotKey(slot, name + "-count");
    auto count = f::LoadValue(countKey);
    const int32_t* n = as<int32_t>(count);
    if (!n) {
        why = countKey + " is missing";
        return false;
    }
    if (*n < 0 || *n > kMaxTableEntries) {
        why = countKey + " = " + std::to_string(*n) + " is out of bounds";
        return false;
    }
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
        if constexpr (std::is_same_v<V, bool>) {
            into.add(*k, *v != 0);
        } else {
            into.add(*k, *v);
        }
    }
    return true;
}

}  // namespace

std::string slotKey(int32_t slot, std::string_view entry) {
    std::string key = "save-block-" + std::to_string(slot) + ":";
    key += entry;
    return key;
}

std::optional<SlotContent> readSlot(int32_t slot, const std::function<bool(std::string_view)>& sceneKnown,
                                    std::string& why) {
    auto existValue = f::LoadValue(slotKey(slot, "exist"));
    const int32_t* exist = as<int32_t>(existValue);
    if (!exist || *exist == 0) {
        why = "the slot holds no save";
        return std::nullopt;
    }
    SlotContent content;
    auto scene = f::LoadValue(slotKey(slot, "player-scene-name"));
    const std::string* sceneName = as<std::string>(scene);
    if (!sceneName || sceneName->empty()) {
        why = "the scene name is missing";
        return std::nullopt;
    }
    if (sceneKnown && !sceneKnown(*sceneName)) {
        why = "the scene \"" + *sceneName + "\" is not in the build list";
        return std::nullopt;
    }
    content.sceneName = *sceneName;
    if (!readTable<bool, int32_t>(slot, kBoolTableName, content.boolTable, why)) return std::nullopt;
    if (!readTable<float, float>(slot, kFloatTableName, content.floatTable, why)) return std::nullopt;
    return content;
}

}  // namespace game
