/*
 * Saves a language index, asks for the text table of that language and checks which texts come
 * from the table and which fall back to defaults. The lookup follows the stored index, so a test
 * saves it before the call. One fixture reads flawed content kept beside the test, while the last
 * test reads the shipped tables.
 */
#include "game/menus/text_database.h"

#include <gtest/gtest.h>

#include "tests/game/menus/menu_fixture.h"

namespace game::test {
namespace {

// Content with an English table that is partly wrong and no Traditional Chinese one.
class TextTable : public MenuWorld {
  protected:
    TextTable() : MenuWorld(std::filesystem::path(__FILE__).parent_path() / "fixtures") {}
};

TEST_F(TextTable, BadEntriesKeepTheirDefaultsAndUnknownChaptersShowTheirNumber) {
    f::SaveInt("LanguageSystem.NowLanguageIndex", 10);
    // The capture has to exist before the lookup, because the complaints are logged while the
    // table is read.
    hm::test::LogCapture log;
    auto texts = GetNowLanguageTextDatabase();
    EXPECT_EQ(texts->SaveBlockText, "Slot ");
    EXPECT_EQ(texts->SaveBlockNoneText, "無");
    EXPECT_TRUE(log.contains("SaveBlockNoneText: expected a text"));
    EXPECT_EQ(texts->chapterName(0), "Prologue");
    // An entry that is not a text shows its number, just as indices past the end or below zero do.
    EXPECT_EQ(texts->chapterName(1), "1");
    EXPECT_TRUE(log.contains("ChapterIntToString[1]: expected a text"));
    EXPECT_EQ(texts->chapterName(2), "Chapter 2");
    EXPECT_EQ(texts->chapterName(9), "9");
    EXPECT_EQ(texts->chapterName(-1), "-1");
}

TEST_F(TextTable, ALanguageWithoutATableGetsTheDefaults) {
    hm::test::LogCapture log;  // no stored language: Traditional Chinese
    auto texts = GetNowLanguageTextDatabase();
    EXPECT_TRUE(log.contains("缺乏該語系一般文字資料"));
    EXPECT_EQ(texts->SaveBlockText, "儲存格");
    EXPECT_EQ(texts->SaveBlockNoneText, "無");
    EXPECT_EQ(texts->chapterName(1), "1");
}

// The shipped tables name every chapter of the demo in both languages.
TEST_F(MenuWorld, ShippedTablesNameTheDemoChapters) {
    for (int language : {41, 10}) {
        f::SaveInt("LanguageSystem.NowLanguageIndex", language);
        auto texts = GetNowLanguageTextDatabase();
        ASSERT_EQ(texts->ChapterIntToString.size(), 3u) << language;
        for (const std::string& name : texts->ChapterIntToString) EXPECT_FALSE(name.empty());
    }
    // The loop ended on 10, so this reads the English table.
    EXPECT_EQ(GetNowLanguageTextDatabase()->SaveBlockNoneText, "Empty");
}

}  // namespace
}  // namespace game::test
