#pragma once
#include <string>
#include <string_view>

namespace game::signHelper {

inline constexpr std::u32string_view sign = U"!?,？！。，";

// Characters that belong to a Latin word, which the word-break pass keeps on one row.
bool isWordPart(char32_t c);
bool isSignOrSpace(char32_t c);
bool isEnglish(char32_t c);

// The first code point of a UTF-8 text, 0 for an empty one.
char32_t firstCodePoint(std::string_view text);
void appendUtf8(std::string& out, char32_t c);

}  // namespace game::signHelper
