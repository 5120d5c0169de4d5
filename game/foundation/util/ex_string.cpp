/*
 * Removes, counts and slices pieces of UTF-8 text. Kill and OnlyOneSpace work on the bytes, while
 * the functions that take or return numbers decode to code points first.
 */
#include "game/foundation/util/ex_string.h"

#include <algorithm>

#include "game/foundation/util/utf8.h"

namespace game::exString {

std::string Kill(std::string_view r, std::string_view kill) {
    // An empty word is found at every position without moving `at` forward, so the loop below
    // would not end.
    if (kill.empty()) return std::string(r);
    std::string out;
    size_t at = 0;
    // One pass from left to right, with no second look at what closes up: "aabb" without "ab" is
    // "ab".
    for (size_t found; (found = r.find(kill, at)) != std::string_view::npos; at = found + kill.size()) {
        out.append(r.substr(at, found - at));
    }
    out.append(r.substr(at));
    return out;
}

int How(std::string_view r, std::string_view FindWord) {
    // The result is the number of code points removed, not of matches: "ab" in "abcab" gives 4.
    return static_cast<int>(utf8::decode(r).size()) -
           static_cast<int>(utf8::decode(Kill(r, FindWord)).size());
}

std::string SubStringInLength(std::string_view r, int Start, int Length) {
    const std::u32string text = utf8::decode(r);
    const int size = static_cast<int>(text.size());
    const int start = std::clamp(Start, 0, size);
    // Cut to what is left after the start: 10 from position 3 of a five-letter text gives 2.
    const int length = std::clamp(Length, 0, size - start);
    return utf8::encode(
        std::u32string_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

std::string SubStringBetween(std::string_view r, int Start, int To) {
    return SubStringInLength(r, Start, To - Start);
}

std::string OnlyOneSpace(std::string_view r) {
    std::string out;
    out.reserve(r.size());
    for (char c : r) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace game::exString
