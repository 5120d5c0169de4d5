/*
 * Checks how a number from the device, the store or a received message becomes the language in
 * use, and which texts that language then loads. The language in use is static state in
 * LanguageSystem, so the LanguageWorld tests rely on the fixture to put 41 in use before and after
 * them and to give them a fresh store. The plain tests call the conversions without choosing a
 * language, or load the tables from the source assets in place of the fixtures.
 */
#include <gtest/gtest.h>

#include "game/persistence/saving/f.h"
#include "game/story/language/language_system.h"
#include "game/story/language/text_database.h"
#include "tests/game/story/language/language_fixture.h"

namespace game::test {
namespace {

using L = SystemLanguage;

// The result is meant to be usable as it stands, so a number without a folder is replaced and
// never reported as an error. 10, 22, 40 and 41 pass unchanged. Everything else here, below,
// between or above them, ends as 41.
TEST(LanguageRules, ValuesFromOutsideBecomeALanguageWithAFolder) {
    struct Case {
        int value, expected;
    } cases[] = {
        {0, 41},   // never stored
        {6, 41},   // plain Chinese has no folder of its own
        {10, 10}, {22, 22}, {40, 40}, {41, 41},
        {23, 41},  // Korean, say: becomes Chinese, which is Traditional
        {-5, 41}, {42, 41}, {1000, 41},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageSystem::normalize(c.value), c.expected) << c.value;
}

// The three Chinese values all give 41, even ChineseSimplified, which is missing from the allowed
// set. Japanese and Unknown are not allowed either, but they give 10 and are logged. The capture
// gathers lines from its creation on, so the check that nothing was logged has to come before the
// first refused language.
TEST(LanguageRules, AFirstLaunchTakesAnAllowedDeviceLanguageElseChineseOrEnglish) {
    GlobalSetting setting;
    setting.allowLanguageHashSet = {L::ChineseTraditional, L::Chinese, L::English};
    hm::test::LogCapture log;
    EXPECT_EQ(LanguageSystem::forDevice(L::Chinese, setting), 41);
    EXPECT_EQ(LanguageSystem::forDevice(L::ChineseTraditional, setting), 41);
    EXPECT_EQ(LanguageSystem::forDevice(L::English, setting), 10);
    EXPECT_EQ(LanguageSystem::forDevice(L::ChineseSimplified, setting), 41);
    EXPECT_FALSE(log.contains("未開放其他語言"));
    EXPECT_EQ(LanguageSystem::forDevice(L::Japanese, setting), 10);
    EXPECT_EQ(LanguageSystem::forDevice(L::Unknown, setting), 10);
    EXPECT_TRUE(log.contains("未開放其他語言，自動轉成英文"));
}

// Two different checks can replace a stored number. 99 is no language with a folder and quietly
// becomes 41, while 22 passes normalize and is turned down afterwards with a warning. The
// corrected number is written back, but a store without the key stays without it.
TEST_F(LanguageWorld, AStoredLanguageIsCheckedAndPutRightInTheStore) {
    struct Case {
        bool stored;
        int value, used;
        bool warned;
    } cases[] = {
        {false, 0, 41, false},
        {true, 10, 10, false},
        {true, 0, 41, false},
        {true, 6, 41, false},
        {true, 22, 41, true},  // a language the start menu does not offer
        {true, 99, 41, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The cases share one store, so the key of the case before must go first, or a case with
        // nothing stored would still find a number.
        f::DeleteAll();
        if (c.stored) f::SaveInt(LanguageSystem::kIndexKey, c.value);
        hm::test::LogCapture log;
        EXPECT_EQ(LanguageSystem::useStored(), c.used);
        EXPECT_EQ(LanguageSystem::NowLanguageIndex(), c.used);
        EXPECT_EQ(log.contains("語言異常"), c.warned);
        EXPECT_EQ(f::isExist(LanguageSystem::kIndexKey), c.stored);
        if (c.stored) {
            EXPECT_EQ(f::LoadInt(LanguageSystem::kIndexKey), c.used);
        }
    }
}

// The folder follows from the stored index alone: index 10 gives English in the name, the short
// name and the item path, whatever text lies under kNameKey. A relative path that climbs out with
// ".." yields no asset.
TEST_F(LanguageWorld, AStoredFolderNameIsNeverTheFolderRead) {
    f::SaveInt(LanguageSystem::kIndexKey, 10);
    f::SaveString(LanguageSystem::kNameKey, "../../secrets");
    LanguageSystem::useStored();
    EXPECT_EQ(LanguageSystem::NowLanguage(), "English");
    EXPECT_EQ(LanguageSystem::shortLanguageString(), "EN");
    EXPECT_EQ(LanguageSystem::itemDatabasePath(), "items/English/item-database.json");
    EXPECT_FALSE(LanguageSystem::GetNowLanguageTextAsset("../menus/words.tsv").has_value());
}

// The whole string has to be a number. A lenient parser would take "10x" and " 10" as 10, and
// "1e1" is 10 when read as a float, so these would slip through. After each refusal the language
// must still be 41.
TEST_F(LanguageWorld, AReceivedLanguageIsTakenOnlyAsAWholeNumber) {
    for (const char* bad : {"", "ten", "10x", " 10", "1e1"}) {
        EXPECT_FALSE(LanguageSystem::useReceived(bad)) << bad;
        EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 41);
    }
    hm::test::LogCapture log;
    EXPECT_TRUE(LanguageSystem::useReceived("10"));
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 10);
    EXPECT_EQ(f::LoadInt(LanguageSystem::kIndexKey), 10);
    EXPECT_EQ(f::LoadString(LanguageSystem::kNameKey), "English");
    EXPECT_TRUE(log.contains("更新語言:(10)English"));
    // "7" is a whole number, so it is accepted and the call returns true, but it has no folder and
    // ends as 41.
    EXPECT_TRUE(LanguageSystem::useReceived("7"));
    EXPECT_EQ(LanguageSystem::NowLanguageIndex(), 41);
}

// Names must match exactly, including case. The revision tells users of the language that their
// texts are stale, so it may move only on a real change: 41 is already in use here and leaves it
// alone, while 10 adds one.
TEST_F(LanguageWorld, EnumerationNamesAndTheChangeCount) {
    EXPECT_EQ(LanguageSystem::fromName("English"), 10);
    EXPECT_EQ(LanguageSystem::fromName("ChineseTraditional"), 41);
    EXPECT_FALSE(LanguageSystem::fromName("english").has_value());
    EXPECT_FALSE(LanguageSystem::fromName("Klingon").has_value());
    uint64_t before = LanguageSystem::revision();
    LanguageSystem::use(41);
    EXPECT_EQ(LanguageSystem::revision(), before);
    LanguageSystem::use(10);
    EXPECT_EQ(LanguageSystem::revision(), before + 1);
}

// A bad entry costs only itself. SaveBlockNoneText and chapter 1 hold something other than text,
// so the first keeps its built-in value and the second reads as its own number. Indexes outside
// the list, such as 9 and -1, also give the number as text.
TEST_F(LanguageWorld, TextDatabaseBadEntriesKeepDefaultsAndAMissingLanguageFallsBackToEnglish) {
    hm::test::LogCapture log;
    auto texts = LanguageSystem::GetNowLanguageTextDatabase();  // no Traditional Chinese table here
    EXPECT_TRUE(log.contains("缺乏該語系一般文字資料"));
    EXPECT_EQ(texts->SaveBlockText, "Slot ");
    EXPECT_EQ(texts->SaveBlockNoneText, "無");
    EXPECT_TRUE(log.contains("SaveBlockNoneText: expected a text"));
    EXPECT_EQ(texts->Option_Open, "開");
    EXPECT_EQ(texts->chapterName(0), "Prologue");
    EXPECT_EQ(texts->chapterName(1), "1");
    EXPECT_TRUE(log.contains("ChapterIntToString[1]: expected a text"));
    EXPECT_EQ(texts->chapterName(9), "9");
    EXPECT_EQ(texts->chapterName(-1), "-1");
}

// The shipped tables name every chapter of the demo and every word the menus ask for, in both languages.
TEST(ShippedLanguages, TablesNameTheChaptersInBothLanguages) {
    hm::test::TempPrefStore store;
    hm::Assets assets(HM_SOURCE_ASSETS);
    for (const char* folder : {"ChineseTraditional", "English"}) {
        auto texts = assets.load<TextDatabase>(std::string("menus/") + folder + "/text-database.json");
        // This has to be an ASSERT, because the lines below dereference texts.
        ASSERT_NE(texts, nullptr) << folder;
        ASSERT_EQ(texts->ChapterIntToString.size(), 4u) << folder;
        for (const std::string& name : texts->ChapterIntToString) EXPECT_FALSE(name.empty());
    }
}

}  // namespace
}  // namespace game::test
