/*
 * Pins the rules of two static tables, one of bools and one of floats, that keep game state under
 * string keys. Reading goes through getters that store a default for a missing key, writing
 * through setters that add or replace, and direct table access is stricter and throws. The tables
 * outlive a test, so the fixture empties both before each one.
 */
#include "game/persistence/data_center.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class DataCenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
    }
};

TEST_F(DataCenterTest, GettersAddTheirDefaultSoALaterSaveStoresTheKey) {
    EXPECT_EQ(DataCenter::getOrAdd0FromFloatTable("x"), 0.0f);
    EXPECT_FALSE(DataCenter::getOrAddFalseFromBoolTable("door"));
    // find gives a pointer that is null for a missing key, so these checks must come before the
    // value is read through it.
    ASSERT_NE(DataCenter::GlobalDataFloatTable.find("x"), nullptr);
    ASSERT_NE(DataCenter::GlobalDataBoolTable.find("door"), nullptr);
    EXPECT_FALSE(*DataCenter::GlobalDataBoolTable.find("door"));

    DataCenter::setOrAddValueForFloatTable("x", 4.5f);
    EXPECT_EQ(DataCenter::getOrAdd0FromFloatTable("x"), 4.5f);
}

TEST_F(DataCenterTest, SettersReplaceOrAddAndNeverFailOnADuplicate) {
    DataCenter::setOrAddValueForBoolTable("lamp", true);
    DataCenter::setOrAddValueForBoolTable("lamp", false);
    DataCenter::setOrAddValueForFloatTable("ep", 1);
    DataCenter::setOrAddValueForFloatTable("ep", 2);
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.size(), 1u);
    EXPECT_FALSE(DataCenter::GlobalDataBoolTable.at("lamp"));
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ep"), 2.0f);
}

TEST_F(DataCenterTest, KeysAreCaseSensitiveAndAMissingKeyIsALookupFailure) {
    DataCenter::setOrAddValueForFloatTable("ep", 3);
    DataCenter::setOrAddValueForFloatTable("EP", 7);
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ep"), 3.0f);
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("EP"), 7.0f);
    EXPECT_THROW(DataCenter::GlobalDataFloatTable.at("Ep"), std::out_of_range);
    // Unlike the setters, add refuses a key that is already there.
    EXPECT_THROW(DataCenter::GlobalDataFloatTable.add("ep", 1), std::invalid_argument);
}

// Saves walk the tables; the same play must give the same save.
TEST_F(DataCenterTest, TablesKeepInsertionOrderThroughReplaceAndErase) {
    // The order goes c a b d, stays so when a is replaced, becomes c a d without b, and ends as c
    // a d b, since a key that was erased and set again counts as new.
    for (const char* key : {"c", "a", "b", "d"}) DataCenter::setOrAddValueForFloatTable(key, 1);
    DataCenter::setOrAddValueForFloatTable("a", 9);
    DataCenter::GlobalDataFloatTable.erase("b");
    DataCenter::setOrAddValueForFloatTable("b", 2);
    std::vector<std::string> keys;
    for (const auto& [key, value] : DataCenter::GlobalDataFloatTable) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "d", "b"}));
    // Erasing b moved d one place forward, so a position remembered from before would no longer
    // lead to it.
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("d"), 1.0f);  // the index survives the erase
}

}  // namespace
}  // namespace game
