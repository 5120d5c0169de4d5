#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/ordered_table.h"

namespace game {

// One save slot as read from the store, before anything live is touched.
struct SlotContent {
    std::string sceneName;
    OrderedTable<bool> boolTable;
    OrderedTable<float> floatTable;
};

inline constexpr const char* kBoolTableName = "global-data-bool-table";
inline constexpr const char* kFloatTableName = "global-data-float-table";
// More entries than any game writes; a count beyond it is damage, not data.
inline constexpr int32_t kMaxTableEntries = 1 << 20;

// The slot key of an entry: "save-block-" + slot + ":" + entry.
std::string slotKey(int32_t slot, std::string_view entry);

// Reads a whole slot through f (logged and counted in debug mode). None, with `why` set, when the slot
// does not exist, a count is out of bounds, a key or value is missing or of the wrong kind, a key repeats,
// or `sceneKnown` refuses the scene name.
std::optional<SlotContent> readSlot(int32_t slot, const std::function<bool(std::string_view)>& sceneKnown,
                                    std::string& why);

}  // namespace game
