/*
 * Checks the conversion of a record to XML and back, and of bytes to Base64 and back. Writing has
 * to match a stored file exactly; reading accepts another layout but refuses input that does not
 * fit the type. Refusal comes back as an empty optional, so a caller must test for a value before
 * using it.
 */
#include "game/persistence/saving/DataConvert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/persistence/saving/MainSave.h"

namespace game::test {
namespace {

// Opened in binary so that line endings take part in the exact comparison.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(HM_FIXTURES) + "/saving/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataConvert, WritesTheStoredXmlFormExactly) {
    MainSave::SaveData record{3, -7};
    EXPECT_EQ(DataConvert::DataToString(record), fixture("main-save-data.xml"));
    // An optional equals a plain record only when it holds a value, so this also proves that
    // parsing succeeded.
    EXPECT_EQ(DataConvert::StringToData<MainSave::SaveData>(fixture("main-save-data.xml")), record);
    auto bytes = DataConvert::DataToBytes(record);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), fixture("main-save-data.xml"));
    EXPECT_EQ(DataConvert::BytesToData<MainSave::SaveData>(bytes), record);
}

TEST(DataConvert, ReadsForeignLayoutIgnoringUnknownElementsAndKeepingDefaults) {
    auto record = DataConvert::StringToData<MainSave::SaveData>(fixture("main-save-data-foreign.xml"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->test1, 0);
    EXPECT_EQ(record->test2, 42);
}

TEST(DataConvert, RefusesWhatIsNotTheTypesForm) {
    // Apart from empty and non-XML text: a wrong root element, a fraction for an integer, a number
    // above the 32-bit maximum of 2147483647, a missing end tag, and two documents that declare
    // their own entities.
    const char* cases[] = {
        "",
        "not xml",
        "<?xml version=\"1.0\"?><Setting><test1>1</test1></Setting>",
        "<SaveData><test1>1.5</test1></SaveData>",
        "<SaveData><test1>99999999999</test1></SaveData>",
        "<SaveData><test1>1</test1>",
        "<!DOCTYPE SaveData [<!ENTITY a \"1\">]><SaveData><test1>&a;</test1></SaveData>",
        "<!DOCTYPE lol [<!ENTITY l \"l\"><!ENTITY l2 "
        "\"&l;&l;&l;&l;\">]><SaveData><test1>&l2;</test1></SaveData>",
    };
    for (const char* xml : cases) {
        EXPECT_FALSE(DataConvert::StringToData<MainSave::SaveData>(xml).has_value()) << xml;
    }
}

TEST(DataConvert, Base64WithFillAndStrictDecoding) {
    struct Case {
        std::string bytes, text;
    };
    // One byte fills two characters and needs "==", two bytes need "=", three need none. The
    // explicit length 3 keeps the leading zero byte, at which a plain literal would end; its bits
    // 000000 001111 111100 010000 give "AP8Q".
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foobar", "Zm9vYmFy"}, Case{std::string("\0\xff\x10", 3), "AP8Q"}}) {
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(DataConvert::BytesToString(bytes), c.text);
        EXPECT_EQ(DataConvert::StringToBytes(c.text), bytes) << c.text;
    }
    // Refused are too little fill, a lone character (6 bits make no byte), a foreign character,
    // fill before or between data, and a space.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zg=", "Zg==Zg==", "Zm 9v"}) {
        EXPECT_FALSE(DataConvert::StringToBytes(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace game::test
