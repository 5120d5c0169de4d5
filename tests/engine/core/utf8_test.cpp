#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace hm {
namespace {

constexpr char32_t R = utf8::kReplacement;

TEST(Utf8, MalformedSequencesGiveOneReplacementPerMaximalSubpart) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        // The Unicode standard's own examples of U+FFFD substitution.
        {"mixed",
         "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         {'a', R, R, R, 'b', R, 'c', R, R, 'd'}},
        {"non-shortest forms", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", {R, R, R, R, R, R, R, R, 'A'}},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", {R, R, R, R, R, R, R, R, 'A'}},
        {"past U+10FFFF and bytes that start nothing",
         "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42",
         {R, R, R, R, R, 'A', R, R, 'B'}},
        {"truncated sequences", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", {R, R, R, R, 'A'}},
        // A separator slipped in as an overlong form stays out; a cut-off lead byte keeps what follows.
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"lead byte then letters", "\xE4\x41\x41", {R, 'A', 'A'}},
        {"truncated at the end", "a\xE7\xA9", {'a', R}},
        {"F5 and above", "\xF5\x80\x80\x80", {R, R, R, R}},
        // The edges of the well-formed ranges.
        {"well-formed edges",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF"
         "\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF}},
        {"traditional chinese", "空湖", U"空湖"},
        {"NUL is a character", std::string("a\0b", 3), {'a', 0, 'b'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8::decode(c.bytes), c.decoded);
        // The step-wise form agrees and never stalls.
        std::u32string stepped;
        for (size_t pos = 0; pos < c.bytes.size();) {
            size_t before = pos;
            stepped.push_back(utf8::next(c.bytes, pos));
            ASSERT_GT(pos, before);
        }
        EXPECT_EQ(stepped, c.decoded);
    }
    EXPECT_EQ(utf8::first(""), 0u);
    EXPECT_EQ(utf8::first("\xE4\x41\x41"), R);
    EXPECT_EQ(utf8::first("湖"), U'湖');
}

TEST(Utf8, EncodingIsAlwaysWellFormed) {
    const std::u32string text = {'a', 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF, U'空'};
    EXPECT_EQ(utf8::decode(utf8::encode(text)), text);
    // What cannot be encoded comes out as U+FFFD rather than as bytes no decoder accepts.
    EXPECT_EQ(utf8::encode(std::u32string{0xD800, 0xDFFF, 0x110000, 'z'}),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace hm
