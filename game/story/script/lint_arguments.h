#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "game/story/script/classify.h"
#include "game/story/script/lint.h"

namespace game::story {

// The argument checks of one command line: the number of "［" parts, the words a part must be, the
// scene objects it names (when the scene is known) and whether the runner has a handler for it.
void lintArguments(const std::string& line, const LineInfo& info, int number, const LintOptions& options,
                   std::vector<LintMessage>& out);

// What a line that starts with "［" but is no command is: nothing when it opens with effect-text
// markup (it is dialogue), else the message for it.
std::optional<std::string> lintUnmatchedBracketLine(const std::string& line);

}  // namespace game::story
