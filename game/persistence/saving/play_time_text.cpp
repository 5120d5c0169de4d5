/*
 * Converts dates and 100 ns durations to text and back. Both parsers eat the text from the front
 * with number and literal, give up at the first mismatch and refuse leftover characters, so a
 * partly valid text yields no value.
 */
#include "game/persistence/saving/play_time_text.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

// Reads exactly `digits` decimal digits (or, with digits 0, one or more) and moves past them.
std::optional<int64_t> number(std::string_view& text, size_t digits) {
    // With digits 2, "07:30" gives 7 and leaves ":30", while "123" gives 12 and leaves "3" for the
    // caller's next check to refuse. The limit of 12 digits keeps the value far inside int64_t. On
    // failure the text is not moved.
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9' && (digits == 0 || n < digits)) ++n;
    if (n == 0 || (digits != 0 && n != digits) || n > 12) return std::nullopt;
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + n, value);
    text.remove_prefix(n);
    return value;
}

bool literal(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string localDateText(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::optional<std::chrono::system_clock::time_point> parseLocalDate(std::string_view text) {
    std::tm local{};
    auto year = number(text, 4);
    if (!year || !literal(text, '-')) return std::nullopt;
    auto month = number(text, 2);
    if (!month || !literal(text, '-')) return std::nullopt;
    auto day = number(text, 2);
    if (!day || !literal(text, ' ')) return std::nullopt;
    auto hour = number(text, 2);
    if (!hour || !literal(text, ':')) return std::nullopt;
    auto minute = number(text, 2);
    if (!minute || !literal(text, ':')) return std::nullopt;
    auto second = number(text, 2);
    if (!second || !text.empty()) return std::nullopt;
    // Second 60 is let through for a leap second; mktime carries it into the next minute.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    local.tm_year = static_cast<int>(*year - 1900);
    local.tm_mon = static_cast<int>(*month - 1);
    local.tm_mday = static_cast<int>(*day);
    local.tm_hour = static_cast<int>(*hour);
    local.tm_min = static_cast<int>(*minute);
    local.tm_sec = static_cast<int>(*second);
    // Lets mktime work out whether daylight saving applied on that date; a fixed 0 would shift
    // summer times by an hour where it is observed.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    // mktime reports failure as -1, so the one real moment with that value, a second before the
    // epoch, is refused too.
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

std::string durationText(Ticks duration) {
    int64_t ticks = duration.count();
    // Negating in unsigned arithmetic also works for the lowest int64_t, which has no positive
    // counterpart.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    // For example, 900'615'000'000 ticks split into fraction 5'000'000 and 90061 seconds, which is
    // 1 day and 01:01:01, giving "1.01:01:01.5000000".
    auto fraction = static_cast<unsigned>(magnitude % 10'000'000);
    uint64_t seconds = magnitude / 10'000'000;
    auto days = static_cast<unsigned long long>(seconds / 86400);
    char daysText[32] = "";
    if (days != 0) std::snprintf(daysText, sizeof daysText, "%llu.", days);
    char fractionText[16] = "";
    if (fraction != 0) std::snprintf(fractionText, sizeof fractionText, ".%07u", fraction);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s%s%02u:%02u:%02u%s", ticks < 0 ? "-" : "", daysText,
                  static_cast<unsigned>(seconds / 3600 % 24), static_cast<unsigned>(seconds / 60 % 60),
                  static_cast<unsigned>(seconds % 60), fractionText);
    return buffer;
}

std::optional<Ticks> parseDuration(std::string_view text) {
    bool negative = literal(text, '-');
    // "d." comes first when the first number is followed by a dot.
    int64_t days = 0;
    size_t dot = text.find('.'), colon = text.find(':');
    // In "1.02:03:04" the dot precedes the first colon and marks days; in "02:03:04.5000000" it
    // follows and belongs to the fraction.
    if (dot != std::string_view::npos && dot < colon) {
        auto d = number(text, 0);
        if (!d || !literal(text, '.')) return std::nullopt;
        days = *d;
    }
    auto hours = number(text, 2);
    if (!hours || !literal(text, ':')) return std::nullopt;
    auto minutes = number(text, 2);
    if (!minutes || !literal(text, ':')) return std::nullopt;
    auto seconds = number(text, 2);
    if (!seconds) return std::nullopt;
    int64_t fraction = 0;
    if (literal(text, '.')) {
        // Exactly seven digits make the number a tick count without scaling, so ".5" is refused.
        auto f = number(text, 7);
        if (!f) return std::nullopt;
        fraction = *f;
    }
    // The day limit keeps the sum below in range: 10'000'000 days are 8.64e18 ticks, under the
    // int64_t maximum of about 9.22e18.
    if (!text.empty() || *hours > 23 || *minutes > 59 || *seconds > 59 || days > 10'000'000)
        return std::nullopt;
    int64_t total = ((days * 24 + *hours) * 60 + *minutes) * 60 + *seconds;
    int64_t ticks = total * 10'000'000 + fraction;
    // The sign covers the whole value: "-1.02:00:00" is minus 26 hours.
    return Ticks(negative ? -ticks : ticks);
}

}  // namespace game
