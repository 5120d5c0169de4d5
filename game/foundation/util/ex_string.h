/*
 * Declares helpers that remove, measure and slice parts of a text, each returning a new value and
 * leaving its input unchanged.
 */
#pragma once
#include <string>
#include <string_view>

namespace game::exString {

// Positions and lengths count code points.
std::string Kill(std::string_view r, std::string_view kill);
int How(std::string_view r, std::string_view FindWord);
std::string SubStringInLength(std::string_view r, int Start, int Length);
std::string SubStringBetween(std::string_view r, int Start, int To);
std::string OnlyOneSpace(std::string_view r);

}  // namespace game::exString
