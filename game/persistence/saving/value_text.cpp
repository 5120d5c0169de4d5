/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. The float and double functions share one template for each direction, and parsing
 * demands that the whole trimmed text is a number.
 */
#include "game/persistence/saving/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {
namespace {

template <class T>
std::string realText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so the result of to_chars needs no check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> parseReal(std::string_view text) {
    text = trimmed(text);
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (text == "INF" || text == "Infinity") return std::numeric_limits<T>::infinity();
    if (text == "-INF" || text == "-Infinity") return -std::numeric_limits<T>::infinity();
    // std::from_chars does not accept a leading plus sign, so "+1.5" is read as "1.5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer catches trailing text: "12abc" parses as 12 but stops at the "a", so it is
    // refused.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string floatText(float value) {
    return realText(value);
}
std::string doubleText(double value) {
    return realText(value);
}
std::optional<float> parseFloat(std::string_view text) {
    return parseReal<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
    return parseReal<double>(text);
}

// Same rules as parseReal, without the special words. "2.5" is refused because parsing stops at
// the point, and 3000000000 because it exceeds int32_t.
std::optional<int32_t> parseInt(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace game
