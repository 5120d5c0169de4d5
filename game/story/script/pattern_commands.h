#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game::story {

// The two commands that are recognised anywhere in a line:
//   facing  "［" go "［面向" lr     (go: one or more characters, greedy; lr: 左 or 右)
//   flip    "［" go "［翻轉左右"
// Matched by hand on code points: the match starts at the first "［" and, go being greedy, ends at
// the last marker that leaves go non-empty.
struct PatternMatch {
    size_t start = 0;  // byte offset of the opening "［"
    std::string go;
    std::string lr;  // facing only
};

std::optional<PatternMatch> matchFacing(std::string_view line);
std::optional<PatternMatch> matchFlip(std::string_view line);

}  // namespace game::story
