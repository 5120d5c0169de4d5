#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game::story {

struct LintMessage {
    int line = 0;  // 1-based
    std::string text;
};

// Mistakes that would make a script misbehave silently when it runs: unknown commands shown as
// dialogue, unbalanced conditions, jumps to missing or doubled labels, tabs, pattern commands that
// swallow another command, unknown number operations and comparisons. In line order.
std::vector<LintMessage> lintStory(std::string_view text);

}  // namespace game::story
