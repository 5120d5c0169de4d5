#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Dates and durations of the play statistics, in forms that read back the same on any device
// whatever its language: local time "YYYY-MM-DD HH:MM:SS", durations "[-][d.]hh:mm:ss[.fffffff]"
// (days only when not 0, seven fraction digits of 100 ns only when not 0).
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

std::string localDateText(std::chrono::system_clock::time_point when);
std::optional<std::chrono::system_clock::time_point> parseLocalDate(std::string_view text);
std::string durationText(Ticks duration);
std::optional<Ticks> parseDuration(std::string_view text);

}  // namespace game
