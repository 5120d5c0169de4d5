#pragma once
#include <string>
#include <string_view>

#include "game/story/script/classify.h"

namespace game {
class AVGSystem;
}

namespace game::story {

struct CommandContext {
    const std::string& line;
    std::string_view arg;  // the rest of the line after the keyword
    const LineInfo& info;
};

// Every handler either advances, shows text and returns, or enters the working state and leaves a
// routine or callback to resume the script. A handler that throws has its line logged and skipped.
using CommandHandler = void (*)(AVGSystem&, const CommandContext&);

// The handler of a keyword (an index into keywordTable()), or none for a command not built yet.
CommandHandler commandHandler(int keyword);

// Lets another module handle a keyword of the language (its scene, save or fade commands, say); call it
// from a static initialiser of that module. False, with a log line, for a keyword the language lacks.
bool registerCommand(std::string_view keyword, CommandHandler handler);

}  // namespace game::story
