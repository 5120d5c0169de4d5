/*
 * Checks the rules for joining a device's progress with the cloud's copy, with plain values and no
 * server. A progress is three fields, chapter, language and play count, written as comma-separated
 * text in UTF-16. The merge cases feed such text to mergeCloudCopy and compare the merged values,
 * the number of uploads and the whole log. The conflict cases give resolveConflict two encoded
 * copies and check which one it keeps.
 */
#include "game/persistence/cloud/cloud_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Widens ASCII by putting a zero high byte after each character, so "5" becomes 0x35 0x00.
// Characters beyond ASCII would come out wrong.
std::vector<uint8_t> utf16(const std::string& ascii) {
    std::vector<uint8_t> bytes;
    for (char c : ascii) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// Stands in for the language name lookup that the merge is given, so language 41 shows up in the
// expected log as "(41)L41".
std::string name(int language) {
    return "L" + std::to_string(language);
}

TEST(CloudBlob, IsUtf16LittleEndianTextWithoutMarkAndReadsBack) {
    CloudProgress progress{5, 41, 3};
    EXPECT_EQ(encodeCloudBlob(progress), utf16("5,41,3"));
    // A fraction in the chapter is written out, while whole values get no decimal point. Reading
    // is stricter: the merge cases below reject 2.5 as a chapter.
    EXPECT_EQ(cloudBlobText({2.5f, 10, 0}), "2.5,10,0");
    EXPECT_EQ(decodeCloudBlob(encodeCloudBlob(progress)), "5,41,3");
    // An odd byte and a lone surrogate are damage, shown as U+FFFD, never a crash or a digit.
    EXPECT_EQ(decodeCloudBlob({'5', 0, 0x00, 0xD8, '1'}), "5\xEF\xBF\xBD\xEF\xBF\xBD");
}

// One row of the merge table: the device's values and the cloud's text go in, the other fields are
// what must come out.
struct MergeCase {
    const char* what;
    CloudProgress local;
    std::string cloud;
    CloudProgress merged;
    int uploads;
    // Compared as a whole, so an added, missing or reordered line fails the case.
    std::vector<std::string> log;
};

class CloudMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(CloudMergeCases, TakeTheLargerValuesAndUploadOverDamage) {
    const MergeCase& c = GetParam();
    CloudMerge merge = mergeCloudCopy(c.local, utf16(c.cloud), name);
    EXPECT_EQ(merge.local, c.merged) << c.what;
    EXPECT_EQ(merge.uploads, c.uploads) << c.what;
    EXPECT_EQ(merge.log, c.log) << c.what;
}

// The fields are read in order, and a device with the larger chapter ends the reading: 4 against 2
// keeps language 10 and count 1, though the cloud has 41 and 9. A larger cloud count is taken plus
// one, 9 giving 10, up to a limit of 10000. A field that does not parse keeps the device's value,
// lets the later fields be read, and raises the uploads from 1 to 2. Fields absent from the text,
// as in "3", keep the device's values without counting as damage.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudMergeCases,
    ::testing::Values(
        MergeCase{"cloud ahead", {3, 10, 3}, "5,41,3", {5, 41, 3}, 1,
                  {"雲端較大，設定EP到本地:5", "更新語言:(41)L41", "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"device ahead: the rest is not read", {4, 10, 1}, "2,41,9", {4, 10, 1}, 1,
                  {"本地EP較大，自動上傳本地EP進度到雲端:4"}},
        MergeCase{"larger cloud count is taken plus one", {4, 41, 4}, "4,41,9", {4, 41, 10}, 1,
                  {"EP 雲端與本地一致 不進行動作", "更新語言:(41)L41", "雲端較大，設定playCount+1到本地:9", "升級"}},
        MergeCase{"larger device count stops and uploads", {4, 41, 7}, "4,10,2", {4, 10, 7}, 1,
                  {"EP 雲端與本地一致 不進行動作", "更新語言:(10)L10", "本地較大，不設定playCount，並且更新"}},
        MergeCase{"a letter for the chapter", {3, 41, 3}, "x,10,3", {3, 10, 3}, 2,
                  {"EP 非數字異常 dataLine[0]:x", "更新語言:(10)L10", "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"plain Chinese reads as Traditional", {1, 10, 0}, "1,6,0", {1, 41, 0}, 1,
                  {"EP 雲端與本地一致 不進行動作", "更新語言:(41)L41", "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"a language the game does not speak", {1, 10, 0}, "1,99,0", {1, 10, 0}, 2,
                  {"EP 雲端與本地一致 不進行動作", "langIndex 非整數數字異常 dataLine[1]:99",
                   "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"a chapter past the last", {2, 41, 0}, "1001,41,0", {2, 41, 0}, 2,
                  {"EP 非數字異常 dataLine[0]:1001", "更新語言:(41)L41", "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"a chapter that is not whole", {2, 41, 0}, "2.5,41,0", {2, 41, 0}, 2,
                  {"EP 非數字異常 dataLine[0]:2.5", "更新語言:(41)L41", "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"infinity for the chapter", {2, 41, 0}, "INF,41,0", {2, 41, 0}, 2,
                  {"EP 非數字異常 dataLine[0]:INF", "更新語言:(41)L41", "playCount 本地與雲端一樣大小 不進行動作", "升級"}},
        MergeCase{"a huge count is clamped", {2, 41, 5}, "2,41,2000000000", {2, 41, 10000}, 1,
                  {"EP 雲端與本地一致 不進行動作", "更新語言:(41)L41", "雲端較大，設定playCount+1到本地:10000", "升級"}},
        MergeCase{"the chapter alone", {1, 41, 2}, "3", {3, 41, 2}, 1, {"雲端較大，設定EP到本地:3", "升級"}}));

// An empty copy is not damage: the device's values stay as they are and are uploaded once.
TEST(CloudMerge, NoDataUploadsTheDeviceValues) {
    CloudMerge merge = mergeCloudCopy({3, 10, 2}, {}, name);
    EXPECT_EQ(merge.local, (CloudProgress{3, 10, 2}));
    EXPECT_EQ(merge.uploads, 1);
    EXPECT_EQ(merge.log, std::vector<std::string>{"雲端沒有資料，進行更新"});
}

// One row of the conflict table: two encoded copies and the one that must be kept.
struct ConflictCase {
    const char* what;
    std::vector<uint8_t> original;
    std::vector<uint8_t> unmerged;
    CloudVersion chosen;
};

class ConflictCases : public ::testing::TestWithParam<ConflictCase> {};

// The log line is an output argument and must be filled whatever the decision; its wording is not
// checked here.
TEST_P(ConflictCases, KeepTheVersionThatParsesThenTheFurtherOne) {
    const ConflictCase& c = GetParam();
    std::string line;
    EXPECT_EQ(resolveConflict(c.original, c.unmerged, line), c.chosen) << c.what;
    EXPECT_FALSE(line.empty());
}

// The chapter outranks the count, so "6,41,1" beats "3,41,9". The language has no say: "4,41,2"
// and "4,10,2" are a tie, and a tie keeps the original. Missing data loses to data that parses,
// just as damaged data does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConflictCases,
    ::testing::Values(ConflictCase{"the further chapter wins", utf16("3,41,1"), utf16("6,41,1"), CloudVersion::Unmerged},
                      ConflictCase{"the further chapter wins either way", utf16("6,41,1"), utf16("3,41,9"), CloudVersion::Original},
                      ConflictCase{"equal chapters: the larger count", utf16("4,41,2"), utf16("4,10,5"), CloudVersion::Unmerged},
                      ConflictCase{"all equal keeps the original", utf16("4,41,2"), utf16("4,10,2"), CloudVersion::Original},
                      ConflictCase{"no original data", {}, utf16("1,41,0"), CloudVersion::Unmerged},
                      ConflictCase{"no unmerged data", utf16("1,41,0"), {}, CloudVersion::Original},
                      ConflictCase{"a damaged unmerged never wins", utf16("2,41,0"), utf16("zz,41,0"), CloudVersion::Original},
                      ConflictCase{"a damaged original loses", utf16("??"), utf16("2,41,0"), CloudVersion::Unmerged},
                      ConflictCase{"neither parses: the original stays", utf16("a"), utf16("b"), CloudVersion::Original}));

}  // namespace
}  // namespace game
