#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game::story {

enum class LineKind {
    Command,  // matched a keyword (comments and "-" language-key lines are keywords too)
    Empty,
    Talk,  // anything else: shown in the dialogue box
};

struct LineInfo {
    LineKind kind = LineKind::Talk;
    int keyword = -1;      // index into keywordTable() for a command
    size_t argOffset = 0;  // byte offset of the text after a prefix keyword
    std::string go, lr;    // groups of the two pattern commands
};

LineInfo classifyLine(std::string_view line);
std::vector<LineInfo> classifyLines(const std::vector<std::string>& lines);

}  // namespace game::story
