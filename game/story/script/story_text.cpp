/*
 * Low-level helpers for UTF-8 story text: splitting it into lines and parts, comparing pieces by
 * code point, and reading numbers. Both split functions return at least one element, even for
 * empty text, and callers rely on that when they take the first. Offsets in strings are bytes;
 * only the functions that speak of code points convert, by skipping continuation bytes, so they
 * expect well-formed UTF-8.
 */
#include "game/story/script/story_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game::story {

std::vector<std::string> splitStoryLines(std::string_view text, bool removeTabs) {
    // Editors on some systems save a byte-order mark, which would turn a first command into dialogue.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Starting with one line means empty text gives one empty line, and "a\n" gives "a" and an
    // empty line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        // Comparing single bytes works here because no byte of a multi-byte UTF-8 character equals
        // an ASCII one.
        if (c == '\r' || (removeTabs && c == '\t')) continue;
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(c);
    }
    return lines;
}

// The separator must not be empty: it would be found at the same place each time and the loop
// would not end. "a［［b" split at "［" gives "a", an empty part and "b".
std::vector<std::string> splitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

namespace {
bool isContinuation(unsigned char c) {
    // In UTF-8 the bytes after a character's first have the bit pattern 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Byte offset of code point `n`, or the text's size when it has fewer.
size_t offsetOfCodePoint(std::string_view text, size_t n) {
    size_t i = 0;
    while (i < text.size() && n > 0) {
        // Steps over the first byte of a character, then over its continuation bytes, so the
        // offset lands on a character boundary.
        ++i;
        while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
        --n;
    }
    return i;
}
}  // namespace

size_t codePointCount(std::string_view text) {
    size_t n = 0;
    // Counts the bytes that begin a character: "［A" is four bytes but two code points.
    for (char c : text) n += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// With data "a［b", text "［" and index 1, the piece starts at byte 1 and one code point is three
// bytes long, so it matches. An index past the end leaves an empty piece, which equals only an
// empty text.
bool IsCheckInner(std::string_view data, std::string_view text, size_t index) {
    size_t start = offsetOfCodePoint(data, index);
    std::string_view rest = data.substr(start);
    size_t end = offsetOfCodePoint(rest, codePointCount(text));
    return rest.substr(0, end) == text;
}

std::optional<float> parseStoryNumber(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    std::string clean;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus sign is dropped because std::from_chars does not accept one in front of a number.
        if (text[i] == '-') clean.push_back('-');
        ++i;
    }
    bool digits = false;
    // Thousands commas are allowed in the whole-number part only, and only after a digit.
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            clean.push_back(c);
            digits = true;
        } else if (c == ',' && digits) {
            // The comma is left out of the copy, so "1,234" becomes "1234". Group sizes are not
            // checked: "1,2,3" reads as 123.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back('.');
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean.push_back(text[i]);
            digits = true;
        }
    }
    // The flag covers both sides of the point, so "5." and ".5" are numbers while "." alone is
    // not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean.push_back(text[i++]);
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean.push_back(text[i]);
            expDigits = true;
        }
        // An exponent mark needs at least one digit, so "1e" and "1e+" are refused.
        if (!expDigits) return std::nullopt;
    }
    // Text left over refuses the whole number rather than returning its start: "12px" gives
    // nothing.
    if (i != text.size()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (end != clean.data() + clean.size()) return std::nullopt;
    bool negative = clean.front() == '-';
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: huge values become infinity and tiny ones zero, as a float parse gives.
        bool huge = clean.find("e-") == std::string::npos;
        // "1e400" becomes infinity and "1e-400" zero, each keeping the sign.
        return huge ? (negative ? -kInf : kInf) : (negative ? -0.0f : 0.0f);
    }
    if (error != std::errc()) return std::nullopt;
    // A value can fit a double but not a float: 1e39 is above the float limit of about 3.4e38, and
    // casting it would be undefined behaviour.
    if (std::abs(value) > std::numeric_limits<float>::max()) return negative ? -kInf : kInf;
    return static_cast<float>(value);
}

}  // namespace game::story
