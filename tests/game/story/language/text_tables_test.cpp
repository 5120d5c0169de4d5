/*
 * Follows a translation table from raw text to the word on screen. splitTable cuts the text into
 * rows, CSVParser loads a file and files its rows under their keys, and MultinationalHandle picks
 * the column for the language in use. The last test covers the speed at which texts appear, which
 * also depends on that language. Language and text speed are static state, so these tests rely on
 * LanguageWorld to reset both.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/persistence/settings/text_speed_setting.h"
#include "game/persistence/saving/f.h"
#include "game/story/language/csv_parser.h"
#include "game/story/language/multinational_handle.h"
#include "game/story/language/text_show_speed.h"
#include "tests/game/story/language/language_fixture.h"

namespace game::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Line ends may be "\n" or "\r\n", and the "\r" never ends up in a field. Blank lines and a final
// line break add no row, so empty text gives no rows at all. Spaces are kept, as in " a", unless
// the space is itself the separator.
TEST(TextTable, SplitsRowsAndFieldsKeepingEmptyFields) {
    struct Case {
        const char* text;
        char separator;
        Rows rows;
    } cases[] = {
        {"a\tb\n", '\t', {{"a", "b"}}},
        {"a\tb\t\r\nc", '\t', {{"a", "b", ""}, {"c"}}},  // a row ending in a separator has an empty last field
        {"\n\n a,b,,c\n\n", ',', {{" a", "b", "", "c"}}},
        {"one two  three", ' ', {{"one", "two", "", "three"}}},
        {"", '\t', {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitTable(c.text, c.separator), c.rows) << c.text;
}

class Tables : public LanguageWorld {
  protected:
    // The path is set while the construction scope is still open, so the component already has it
    // when the scope closes. The world owns the component, and the reference is good only as long
    // as the object lives.
    CSVParser& parser(const char* path = "menus/words.tsv") {
        hm::World::Construction construction(w.world);
        auto& object = w.world.createObject("Words");
        auto* table = object.addComponent<CSVParser>();
        table->aTextAsset = path;
        return *table;
    }
};

// Loading comes before GetAndSetDictionary, which works on the loaded text. The fields asked for
// are joined, so the answer for 2 starts with the answer for 1, and asking for 5 in a shorter row
// is no error. An unknown or empty key gives an empty string.
TEST_F(Tables, BadLinesCostOnlyThemselves) {
    CSVParser& table = parser();
    ASSERT_TRUE(table.LoadByTextAsset());
    hm::test::LogCapture log;
    table.GetAndSetDictionary();
    // The blank line is no row, the empty key is skipped, the repeated key keeps its first row.
    EXPECT_EQ(table.aDictionary.size(), 6u);
    EXPECT_TRUE(log.contains("表格重複的KEY值:Options"));
    EXPECT_EQ(table.GetDataFromDictionary("Options", 1), "設定");
    EXPECT_EQ(table.GetDataFromDictionary("Options", 2), "設定多的欄");
    // A short row joins the fields it has.
    EXPECT_EQ(table.GetDataFromDictionary("Quit", 3), "");
    EXPECT_EQ(table.GetDataFromDictionary("Back", 5), "返回");
    EXPECT_EQ(table.GetDataFromDictionary("Missing", 1), "");
    EXPECT_EQ(table.GetDataFromDictionary("", 1), "");
}

TEST_F(Tables, AMissingTableIsReported) {
    CSVParser& table = parser("menus/none.tsv");
    hm::test::LogCapture log;
    EXPECT_FALSE(table.LoadByTextAsset());
    EXPECT_TRUE(log.contains("該資源[menus/none.tsv]並不存在"));
}

// Traditional Chinese reads column 1 and English column 0, which is the key itself. That is why
// the key can stand in when a translation is empty, as for "Quit", or when the row is missing,
// which is also logged. The column is chosen again after the language changes, without a new
// component.
TEST_F(Tables, TranslationsFollowTheLanguageAndFallBackToEnglish) {
    MultinationalHandle* words = nullptr;
    {
        hm::World::Construction construction(w.world);
        auto& object = w.world.createObject("Words");
        object.addComponent<CSVParser>()->aTextAsset = "menus/words.tsv";
        words = object.addComponent<MultinationalHandle>();
    }
    ASSERT_EQ(MultinationalHandle::The(), words);
    EXPECT_EQ(words->GetLanguage("Start"), "開始");
    EXPECT_EQ(words->TheLanguage, 1);
    hm::test::LogCapture log;
    EXPECT_EQ(words->GetLanguage("Quit"), "Quit");
    EXPECT_EQ(words->GetLanguage("Back"), "返回");
    EXPECT_EQ(words->GetLanguage("Never Written"), "Never Written");
    EXPECT_TRUE(log.contains("翻譯表沒有[Never Written]"));
    LanguageSystem::use(10);
    EXPECT_EQ(words->GetLanguage("Start"), "Start");
    EXPECT_EQ(words->TheLanguage, 0);
}

// With followLanguage off, the handle does not move to column 1 although Traditional Chinese is in
// use. The key is then the answer, so it needs no CSVParser beside it.
TEST_F(Tables, TheKeyColumnNeverTouchesTheTable) {
    hm::World::Construction construction(w.world);
    auto& object = w.world.createObject("Words");
    auto* words = object.addComponent<MultinationalHandle>();  // no table at all
    words->followLanguage = false;
    EXPECT_EQ(words->GetLanguage("Start"), "Start");
}

// The two factors multiply: English has 1.5 and the player chose 2, which gives 3. Before that,
// Traditional Chinese with a reset setting gives 1.
TEST_F(LanguageWorld, TextSpeedIsTheLanguagesScaleTimesThePlayersSetting) {
    hm::test::LogCapture log;
    auto speeds = assets.load<TextShowSpeedSettingData>(TextShowSpeedSettingData::kPath);
    ASSERT_NE(speeds, nullptr);
    EXPECT_FLOAT_EQ(speeds->scaleFor(SystemLanguage::English), 1.5f);
    // A scale of 0 would stop the text: it is refused, as is a key that is no language.
    EXPECT_FLOAT_EQ(speeds->scaleFor(SystemLanguage::Japanese), 1.0f);
    EXPECT_TRUE(log.contains("settingz.22"));
    EXPECT_TRUE(log.contains("settingz.x"));
    EXPECT_FLOAT_EQ(textRevealSpeedScale(), 1.0f);
    LanguageSystem::use(10);
    TextSpeedSetting::set(2);
    EXPECT_FLOAT_EQ(textRevealSpeedScale(), 3.0f);

    struct Case {
        float stored, read;
    } cases[] = {{2, 2}, {100, TextSpeedSetting::kFastest}, {0, TextSpeedSetting::kSlowest}, {NAN, 1}};
    // A stored speed is limited to the range from kSlowest to kFastest, so 100 and 0 land on its
    // ends. NAN compares false with everything and could pass a plain range check, so it has its
    // own case and reads as 1. The reset makes get read the store again and forget the value set
    // above.
    for (const Case& c : cases) {
        f::SaveFloat(TextSpeedSetting::kKey, c.stored);
        TextSpeedSetting::reset();
        EXPECT_FLOAT_EQ(TextSpeedSetting::get(), c.read) << c.stored;
    }
}

}  // namespace
}  // namespace game::test
