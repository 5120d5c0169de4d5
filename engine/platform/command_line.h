#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::platform {

// The process command line, readable from anywhere once the executable has parsed it.
class CommandLine {
  public:
    CommandLine() = default;
    explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}

    // Parses argv (argv[0] included, as the game sees it), makes it the current command line, and applies
    // the engine's own options: --data-dir DIR sets the persistent data folder.
    static const CommandLine& parse(int argc, const char* const* argv);
    static const CommandLine& current();
    static void setCurrent(CommandLine commandLine);

    const std::vector<std::string>& args() const { return args_; }
    bool has(std::string_view arg) const;
    // The argument after the first `arg`; none when `arg` is absent or last.
    std::optional<std::string> valueAfter(std::string_view arg) const;

    // The game's developer switches.
    bool log() const { return has("-log"); }
    bool fastText() const { return has("-fastText"); }
    std::optional<std::string> record() const { return valueAfter("-record"); }
    std::optional<std::string> playRecord() const { return valueAfter("-playRecord"); }

  private:
    std::vector<std::string> args_;
};

}  // namespace hm::platform
