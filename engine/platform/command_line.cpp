/*
 * Keeps one process-wide command line and answers lookups by exact match on whole arguments.
 * Parsing replaces the current line before it applies the data folder option, since the option is
 * looked up there.
 */
#include "engine/platform/command_line.h"

#include <algorithm>

#include "engine/platform/data_folder.h"

namespace hm::platform {
namespace {

CommandLine& currentLine() {
    static CommandLine line;
    return line;
}

}  // namespace

const CommandLine& CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // A null entry becomes an empty string, because std::string cannot be built from null.
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    setCurrent(CommandLine(std::move(args)));
    if (auto dir = currentLine().valueAfter("--data-dir")) setDataFolderOverride(*dir);
    return currentLine();
}

const CommandLine& CommandLine::current() {
    return currentLine();
}
void CommandLine::setCurrent(CommandLine commandLine) {
    currentLine() = std::move(commandLine);
}

bool CommandLine::has(std::string_view arg) const {
    return std::find(args_.begin(), args_.end(), arg) != args_.end();
}

std::optional<std::string> CommandLine::valueAfter(std::string_view arg) const {
    auto it = std::find(args_.begin(), args_.end(), arg);
    // The next argument is taken whatever it looks like: in "-record -log" the value of -record is
    // "-log".
    if (it == args_.end() || it + 1 == args_.end()) return std::nullopt;
    return *(it + 1);
}

}  // namespace hm::platform
