#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game::story {

struct LintMessage {
    int line = 0;  // 1-based
    std::string text;
};

// What lint may know beyond the text.
struct LintOptions {
    // Whether the runner has a handler for a keyword (an index into keywordTable()); none: all have.
    std::function<bool(int keyword)> supported{};
    // The names of the objects in the scene the script plays in; none: objects are not checked.
    const std::unordered_set<std::string>* sceneObjects = nullptr;
};

// Mistakes that would make a script misbehave silently when it runs: unknown commands shown as
// dialogue, unbalanced conditions, jumps to missing or doubled labels, tabs, pattern commands that
// swallow another command, unknown number operations and comparisons, wrong arguments, objects the
// scene lacks, commands the runner cannot run. In line order.
std::vector<LintMessage> lintStory(std::string_view text, const LintOptions& options = {});

}  // namespace game::story
