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
    // False for a slot saved before slots carried a checksum: it loads, and gets one at its next save.
    bool checksummed = false;
};

inline constexpr const char* kBoolTableName = "global-data-bool-table";
inline constexpr const char* kFloatTableName = "global-data-float-table";
// More entries than any game writes; a count beyond it is damage, not data.
inline constexpr int32_t kMaxTableEntries = 1 << 20;

// The slot key of an entry: "save-block-" + slot + ":" + entry.
std::string slotKey(int32_t slot, std::string_view entry);

// The checksum Save() writes for these records (see slot_checksum.h).
std::string slotChecksum(const std::string& sceneName, const OrderedTable<bool>& boolTable,
                         const OrderedTable<float>& floatTable);

// How a slot failed to read: it holds no save at all, or it holds one that cannot be used.
enum class SlotProblem { none, empty, damaged };

// Reads a whole slot through f (logged and counted in debug mode). None, with `why` set, when the slot
// does not exist, a count is out of bounds, a key or value is missing or of the wrong kind, a key repeats,
// `sceneKnown` refuses the scene name, or the records do not match the slot's checksum.
std::optional<SlotContent> readSlot(int32_t slot, const std::function<bool(std::string_view)>& sceneKnown,
                                    std::string& why, SlotProblem* problem = nullptr);

}  // namespace game
