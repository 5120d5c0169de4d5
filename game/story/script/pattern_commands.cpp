/*
 * Finds the facing and flip commands inside a line and cuts out the object name, plus the side for
 * facing. Both matchers take the first "［" as the start and let lastMarker search backwards for
 * the marker that ends the name. They differ in the marker and in the test on the text after it.
 */
#include "game/story/script/pattern_commands.h"

#include "game/story/script/story_text.h"

namespace game::story {

namespace {
// The last occurrence of `marker` whose offset leaves a non-empty go after the opening bracket at
// `open`, and for which `accept` holds on what follows the marker.
template <class Accept>
std::optional<size_t> lastMarker(std::string_view line, size_t open, std::string_view marker, Accept accept) {
    size_t goStart = open + kBracket.size();
    size_t at = line.rfind(marker);
    // The search runs right to left, so the first accepted marker is the last in the line. A
    // marker exactly at goStart would leave an empty name: "［A［面向左" has it at byte 4 with goStart
    // 3 and matches, "［［面向左" has it at byte 3 and does not.
    while (at != std::string_view::npos && at > goStart) {
        if (accept(line.substr(at + marker.size()))) return at;
        if (at == 0) break;
        at = line.rfind(marker, at - 1);
    }
    return std::nullopt;
}
}  // namespace

std::optional<PatternMatch> matchFacing(std::string_view line) {
    size_t open = line.find(kBracket);
    if (open == std::string_view::npos) return std::nullopt;
    constexpr std::string_view kMarker = "［面向";
    auto side = [](std::string_view after) { return after.starts_with("左") || after.starts_with("右"); };
    auto at = lastMarker(line, open, kMarker, side);
    if (!at) return std::nullopt;
    size_t goStart = open + kBracket.size();
    PatternMatch m;
    m.start = open;
    m.go = std::string(line.substr(goStart, *at - goStart));
    // 左 and 右 are both three bytes in UTF-8, so the length of one serves for either.
    m.lr = std::string(line.substr(*at + kMarker.size(), std::string_view("左").size()));
    return m;
}

std::optional<PatternMatch> matchFlip(std::string_view line) {
    size_t open = line.find(kBracket);
    if (open == std::string_view::npos) return std::nullopt;
    // Flip takes no argument, so whatever follows the marker is accepted and lr stays empty.
    auto any = [](std::string_view) { return true; };
    auto at = lastMarker(line, open, "［翻轉左右", any);
    if (!at) return std::nullopt;
    size_t goStart = open + kBracket.size();
    PatternMatch m;
    m.start = open;
    m.go = std::string(line.substr(goStart, *at - goStart));
    return m;
}

}  // namespace game::story
