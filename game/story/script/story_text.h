#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::story {

inline constexpr std::string_view kBracket = "［";  // separates a command's arguments
inline constexpr std::string_view kBar = "｜";      // separates the items of a list argument

// The lines of a script: a leading byte-order mark dropped, carriage returns removed (and tabs, when asked),
// split at every line feed, empty pieces kept, nothing trimmed.
std::vector<std::string> splitStoryLines(std::string_view text, bool removeTabs);

// Splits at every occurrence of `separator`, keeping empty parts.
std::vector<std::string> splitAt(std::string_view text, std::string_view separator);

size_t codePointCount(std::string_view text);

// Whether the piece of `data` that starts at code point `index` and is as long as `text` (both clamped
// to the end of `data`) equals `text`.
bool IsCheckInner(std::string_view data, std::string_view text, size_t index);

// A decimal number as content authors write it: optional spaces and sign, digits with optional
// thousands commas, a "." fraction and an exponent. Independent of the process locale.
std::optional<float> parseStoryNumber(std::string_view text);

}  // namespace game::story
