#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Numbers as stored text, never through the process locale: "." is always the decimal point.
// Floats are written in the shortest form that reads back bit-exact; "NaN", "INF" and "-INF" for the rest.
std::string floatText(float value);
std::string doubleText(double value);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
std::optional<int32_t> parseInt(std::string_view text);

}  // namespace game
