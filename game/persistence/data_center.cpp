/*
 * Defines the three process-wide tables and forwards typed access to them. Reading a missing key
 * through a getter appends it with its default, so even a read can change what iterating over the
 * table yields.
 */
#include "game/persistence/data_center.h"

namespace game {

OrderedTable<bool> DataCenter::GlobalDataBoolTable;
OrderedTable<float> DataCenter::GlobalDataFloatTable;
OrderedTable<std::string> DataCenter::GlobalSystemDataStringTable;

float DataCenter::getOrAdd0FromFloatTable(std::string_view key) {
    return GlobalDataFloatTable.getOrAdd(key, 0.0f);
}

bool DataCenter::getOrAddFalseFromBoolTable(std::string_view key) {
    return GlobalDataBoolTable.getOrAdd(key, false);
}

void DataCenter::setOrAddValueForBoolTable(std::string_view key, bool value) {
    GlobalDataBoolTable.set(key, value);
}

void DataCenter::setOrAddValueForFloatTable(std::string_view key, float value) {
    GlobalDataFloatTable.set(key, value);
}

}  // namespace game
