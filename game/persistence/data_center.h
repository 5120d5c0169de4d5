#pragma once
#include <string>
#include <string_view>

#include "game/persistence/ordered_table.h"

namespace game {

// The game's blackboard: story switches and numbers, persistent-object states, mini-game results.
// The tables live for the whole process and survive scene changes; a new game or a loaded slot empties
// them. They are public on purpose: callers read, test and clear them directly.
struct DataCenter {
    DataCenter() = delete;

    static OrderedTable<bool> GlobalDataBoolTable;
    static OrderedTable<float> GlobalDataFloatTable;
    static OrderedTable<std::string> GlobalSystemDataStringTable;

    // The two getters leave the key present, so a later save stores it.
    static float getOrAdd0FromFloatTable(std::string_view key);
    static bool getOrAddFalseFromBoolTable(std::string_view key);
    static void setOrAddValueForBoolTable(std::string_view key, bool value);
    static void setOrAddValueForFloatTable(std::string_view key, float value);
};

}  // namespace game
