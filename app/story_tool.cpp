/*
 * Runs, plays, explores or checks story scripts from the command line. runStoryTool picks the
 * command by its first argument, and that command turns the remaining arguments into an options
 * structure, reads the script and passes both to the game's story code. The run, play and explore
 * commands parse the process command line first, since keepPlayerDataAside looks there for
 * --data-dir before it settles where saves go. The run and explore commands print JSON on stdout
 * and keep messages on stderr, so their output can be piped. For run and play, a report object can
 * span the whole command and is written after it returns.
 */
#include "app/story_tool.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <iostream>
#include <optional>
#include <unordered_set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine_setup.h"
#include "app/run_report.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/input/buttons.h"
#include "engine/platform/command_line.h"
#include "engine/platform/data_folder.h"
#include "game/story/explore/story_explorer.h"
#include "game/story/headless_story.h"
#include "game/story/play/story_play.h"
#include "game/story/script/lint.h"
#include "game/story/script/story_text.h"
#include "game/story/story_commands.h"

namespace {

// Covers more than bad options: an unreadable script or a scene that cannot be loaded also ends
// with 2. Status 1 is left for work that was carried out with a bad outcome, such as a story that
// did not end or lint messages.
constexpr int kBadArguments = 2;

// Answers the exit status so that a parser can print the problem and leave in one statement,
// "return usage(...)".
int usage(std::string_view problem) {
    std::cerr
        << "story: " << problem << "\n"
        << "usage: story run SCRIPT [--choose 2,1,...] [--bool KEY=true|false] [--float KEY=NUMBER]\n"
        << "                        [--object NAME] [--press KEY@FRAME] [--max-frames N] [--no-confirm]\n"
        << "                        [--story-log] [--scene NAME|FILE] [--player N] [--watch OBJECT] [--assets DIR]\n"
        << "                        [--data-dir DIR] [-fastText]\n"
        << "       story play SCRIPT [--size WxH] [--offscreen] [--frames N] [--screenshot FILE] "
           "[--data-dir DIR] [-fastText]\n"
        << "       story explore SCRIPT [--max-paths N] [--max-frames N] [--scene NAME|FILE] [--assets DIR]\n"
        << "                            [--data-dir DIR]\n"
        << "       story lint FILE... [--scene NAME|FILE] [--assets DIR]\n"
        << "  run and play also take --report FILE (a JSON report of the run, see docs/run-report.md)\n";
    return kBadArguments;
}

// Binary mode keeps line endings as they are in the file. An empty file gives an empty string, not
// nullopt, because inserting nothing marks the output stream as failed and leaves the input
// stream's bad bit clear.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The script's text and name into a run's or a play's options; false (with a message) when unreadable.
template <class Options>
bool readScript(const std::string& script, Options& options) {
    auto text = readFile(script);
    if (!text) {
        std::cerr << "story: cannot read " << script << "\n";
        return false;
    }
    options.text = std::move(*text);
    // The name is the file name without folder and last extension: "scripts/intro.txt" becomes
    // "intro".
    options.scriptName = std::filesystem::path(script).stem().string();
    return true;
}

// Accepts a text only if the whole of it is a decimal int. "-3" passes; an empty text, "12x",
// "+5", " 5" and a number too large for int all give nullopt, so callers need just their own range
// check.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A script that saves must not overwrite the player's slots: without --data-dir the tools keep their
// saves in a temporary folder, removed at exit.
bool keepPlayerDataAside() {
    // Depends on CommandLine::parse having run, which is why the commands that call this start
    // with it.
    if (hm::platform::CommandLine::current().valueAfter("--data-dir")) return true;
    // An empty path means that no temporary folder could be had; the caller then stops before the
    // script can save anything.
    return !hm::platform::useTemporaryDataFolder().empty();
}

// KEY=VALUE with a non-empty key; the key is everything before the last "=".
std::optional<std::pair<std::string, std::string>> keyValue(std::string_view text) {
    // "A=B=true" splits into the key "A=B" and the value "true". "=true" is refused for its empty
    // key, while "KEY=" passes with an empty value that the caller has to judge.
    size_t at = text.rfind('=');
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    return std::make_pair(std::string(text.substr(0, at)), std::string(text.substr(at + 1)));
}

// Plays a script without a window and prints what happened. The status is 0 when the story ended,
// 1 when it did not, and 2 when the arguments, the script or the scene could not be used.
int runCommand(int argc, char** argv) {
    hm::platform::CommandLine::parse(argc, argv);
    game::HeadlessStoryOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Steps i on to the option's value, so the loop does not see that value again as an
        // argument. At the end of the list it answers nothing and leaves i alone.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--no-confirm") {
            options.confirm = false;
        } else if (arg == "-fastText") {
            // A developer switch of the game, read from the process command line.
        } else if (arg == "--story-log") {
            options.storyLog = true;
        } else if (arg == "--choose") {
            auto list = value();
            if (!list) return usage("--choose needs a list such as 2,1");
            // The answers are kept in the order given: "2,1" queues 2 and then 1. One bad item,
            // such as 3 or an empty one, refuses the whole list.
            for (const std::string& item : game::story::splitAt(*list, ",")) {
                auto n = parseInt(item);
                if (!n || (*n != 1 && *n != 2)) return usage("--choose takes 1 or 2 for each choice");
                options.choices.push_back(*n);
            }
        } else if (arg == "--bool") {
            // value() runs before the branch is chosen and has already moved i, so argv[i] here is
            // KEY=VALUE and not the option itself.
            auto kv = value() ? keyValue(argv[i]) : std::nullopt;
            if (!kv || (kv->second != "true" && kv->second != "false"))
                return usage("--bool needs KEY=true|false");
            options.bools.emplace_back(kv->first, kv->second == "true");
        } else if (arg == "--float") {
            auto kv = value() ? keyValue(argv[i]) : std::nullopt;
            auto number = kv ? game::story::parseStoryNumber(kv->second) : std::nullopt;
            if (!number) return usage("--float needs KEY=NUMBER");
            options.floats.emplace_back(kv->first, *number);
        } else if (arg == "--object") {
            auto name = value();
            if (!name || name->empty()) return usage("--object needs a name");
            options.objects.emplace_back(*name);
        } else if (arg == "--press") {
            // KEY@FRAME; the key name may itself hold "@" only before the last one.
            auto press = value();
            // "e@30" gives the key "e" and frame 30. With no value at all, the position stays npos
            // and the frame stays empty, so the test below stops at its first part and does not
            // touch the missing press.
            size_t at = press ? press->rfind('@') : std::string_view::npos;
            auto frame = at != std::string_view::npos ? parseInt(press->substr(at + 1)) : std::nullopt;
            if (!frame || *frame < 1 || !hm::input::buttonIndex(press->substr(0, at)))
                return usage(
                    "--press needs KEY@FRAME with a key name such as e, space or left and a frame from 1");
            options.presses.emplace_back(std::string(press->substr(0, at)), *frame);
        } else if (arg == "--scene") {
            auto scene = value();
            if (!scene || scene->empty()) return usage("--scene needs a scene name or a scene file");
            options.scene = *scene;
        } else if (arg == "--player") {
            auto n = value();
            auto index = n ? parseInt(*n) : std::nullopt;
            // A negative index is refused because the error message further down takes a value
            // from 0 up to mean that a player was asked for.
            if (!index || *index < 0) return usage("--player needs a player index such as 0");
            options.player = *index;
        } else if (arg == "--watch") {
            auto name = value();
            if (!name || name->empty()) return usage("--watch needs an object name");
            options.watch.emplace_back(*name);
        } else if (arg == "--assets") {
            // The folder takes effect at once, while arguments are still being read; the scene is
            // loaded after the loop, so the order of --assets and --scene does not matter.
            auto dir = value();
            if (!dir || !std::filesystem::is_directory(*dir)) return usage("--assets needs a folder");
            hm::Assets::setMainRoot(*dir);
        } else if (arg == "--max-frames") {
            auto n = value();
            auto frames = n ? parseInt(*n) : std::nullopt;
            if (!frames || *frames < 0) return usage("--max-frames needs a whole number of frames");
            options.maxFrames = *frames;
        } else if (arg == "--data-dir") {
            // The value is merely stepped over, so that it is not taken for the script;
            // keepPlayerDataAside finds the folder through the parsed command line.
            if (!value()) return usage("--data-dir needs a folder");
        } else if (arg.starts_with("--")) {
            return usage("unknown option " + std::string(arg));
        } else if (script.empty()) {
            script = arg;
        } else {
            return usage("only one script can be run");
        }
    }
    if (script.empty()) return usage("run needs a script file");
    // The script is read first, so a mistyped file name stops here without creating a temporary
    // data folder.
    if (!readScript(script, options) || !keepPlayerDataAside()) return kBadArguments;

    // The JSON lines are the output; the engine's own console lines go to stderr's level filter.
    hm::log::setConsoleLevel(hm::log::Level::Error);
    // The engine systems of the game, so a scene's animators, bodies and sounds behave as in play.
    options.installSystems = [](hm::World& world) { app::installSystems(world, nullptr, true); };
    game::HeadlessStoryResult result = game::runStoryHeadless(options);
    // Checked before any output, so a scene that fails to load leaves stdout empty.
    if (result.sceneFailed) {
        std::cerr << "story: cannot load the scene " << options.scene
                  << (options.player >= 0 ? " (or it has no player " + std::to_string(options.player) + ")" : "") << "\n";
        return kBadArguments;
    }
    // The output is one JSON object per line: the events first, then the watched objects, then a
    // single closing line with the tables.
    for (const auto& event : result.events) std::cout << game::toJsonLine(event) << "\n";
    for (const auto& object : result.watched) std::cout << game::toJsonLine(object) << "\n";
    std::cout << game::tablesJsonLine() << "\n";
    return result.ended ? 0 : 1;
}

// WIDTHxHEIGHT, both from 320 to 7680.
std::optional<glm::ivec2> parseSize(std::string_view text) {
    // Splits at the first "x"; in "640x480x2" the second part is "480x2", which parseInt refuses.
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parseInt(text.substr(0, x));
    auto h = parseInt(text.substr(x + 1));
    // The limits differ by side: 320 to 7680 for the width and 180 to 4320 for the height. So
    // 320x180 is accepted and 320x179 is not.
    if (!w || !h || *w < 320 || *h < 180 || *w > 7680 || *h > 4320) return std::nullopt;
    return glm::ivec2(*w, *h);
}

// Plays a script through the game's window code, and answers the status that playStory gives. If a
// screenshot is wanted and the frame count is still negative after parsing, it is set to 300 so
// that the run has an end; a count given with --frames is at least 1 and is left as it is.
int playCommand(int argc, char** argv) {
    hm::platform::CommandLine::parse(argc, argv);
    game::StoryPlayOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--frames") {
            auto n = value();
            auto frames = n ? parseInt(*n) : std::nullopt;
            if (!frames || *frames < 1) return usage("--frames needs a whole number of frames from 1");
            options.frames = *frames;
        } else if (arg == "--screenshot") {
            auto path = value();
            if (!path || path->empty()) return usage("--screenshot needs a file");
            options.screenshot = *path;
        } else if (arg == "--size") {
            // As with --bool in runCommand, value() has moved i by the time argv[i] is read, so
            // parseSize gets the size text.
            auto size = value() ? parseSize(argv[i]) : std::nullopt;
            if (!size) return usage("--size needs WIDTHxHEIGHT such as 1920x1080");
            options.size = *size;
        } else if (arg == "-fastText" || arg == "-log") {
            // Developer switches, read from the process command line.
        } else if (arg == "--data-dir") {
            if (!value()) return usage("--data-dir needs a folder");
        } else if (arg.starts_with("-")) {
            // One leading dash is enough to be refused here, so a script whose name starts with a
            // dash has to be given with a path, such as "./-intro.txt".
            return usage("unknown option " + std::string(arg));
        } else if (script.empty()) {
            script = arg;
        } else {
            return usage("only one script can be played");
        }
    }
    if (script.empty()) return usage("play needs a script file");
    if (!readScript(script, options) || !keepPlayerDataAside()) return kBadArguments;
    // A picture without a display needs the off-screen window.
    if (!options.screenshot.empty() && options.frames < 0) options.frames = 300;
    return game::playStory(options);
}

// Follows the paths through a script and prints one JSON result for all of them. The status is 0
// if every path ended, 1 if some path did not, and 2 for arguments, a script or a scene that
// cannot be used.
int exploreCommand(int argc, char** argv) {
    hm::platform::CommandLine::parse(argc, argv);
    game::ExploreOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A missing number and an unreadable one give the same empty answer, as both lead to the
        // same usage message. i moves on even when the text is not a number, which does no harm
        // because the callers then return.
        auto number = [&]() -> std::optional<int> {
            return i + 1 < argc ? parseInt(argv[++i]) : std::nullopt;
        };
        if (arg == "--max-paths") {
            auto n = number();
            if (!n || *n < 1) return usage("--max-paths needs a whole number from 1");
            options.maxPaths = *n;
        } else if (arg == "--max-frames") {
            auto n = number();
            if (!n || *n < 1) return usage("--max-frames needs a whole number of frames from 1");
            options.maxFrames = *n;
        } else if (arg == "--data-dir") {
            if (++i >= argc) return usage("--data-dir needs a folder");
        } else if (arg == "--scene") {
            // Looks at the next argument before stepping to it, and refuses an empty one: an empty
            // scene name could not be told from no --scene at all.
            if (i + 1 >= argc || !*argv[i + 1]) return usage("--scene needs a scene name or a scene file");
            options.scene = argv[++i];
        } else if (arg == "--assets") {
            if (i + 1 >= argc || !std::filesystem::is_directory(argv[i + 1]))
                return usage("--assets needs a folder");
            hm::Assets::setMainRoot(argv[++i]);
        } else if (arg.starts_with("-")) {
            return usage("unknown option " + std::string(arg));
        } else if (script.empty()) {
            script = arg;
        } else {
            return usage("only one script can be explored");
        }
    }
    if (script.empty()) return usage("explore needs a script file");
    if (!readScript(script, options) || !keepPlayerDataAside()) return kBadArguments;
    // Stdout is meant for the JSON result, so ordinary engine messages are held back from the
    // console and errors still get through.
    hm::log::setConsoleLevel(hm::log::Level::Error);
    // The same engine systems as in runCommand, so a scene behaves alike whether a script is run
    // once or explored.
    options.installSystems = [](hm::World& world) { app::installSystems(world, nullptr, true); };
    game::ExploreResult result = game::exploreStory(options);
    if (result.sceneFailed) {
        std::cerr << "story: cannot load the scene " << options.scene << "\n";
        return kBadArguments;
    }
    std::cout << game::toJson(result) << "\n";
    return result.everyPathEnded() ? 0 : 1;
}

// Checks scripts without running them, so it has no need of the data folder steps of the other
// commands. An argument that is not --scene or --assets, or the value of one, counts as a file to
// check.
int lintCommand(int argc, char** argv) {
    std::vector<std::string> files;
    std::string scene;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--scene" || arg == "--assets") {
            if (i + 1 >= argc || !*argv[i + 1]) return usage(std::string(arg) + " needs a value");
            std::string value = argv[++i];
            if (arg == "--scene") {
                scene = value;
            } else if (!std::filesystem::is_directory(value)) {
                return usage("--assets needs a folder");
            } else {
                hm::Assets::setMainRoot(value);
            }
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) return usage("lint needs at least one file");
    game::story::LintOptions options;
    // A keyword counts as supported when the story code has a handler for it, so lint follows the
    // command table and needs no list of its own.
    options.supported = [](int keyword) { return game::story::commandHandler(keyword) != nullptr; };
    // Declared outside the block below because the options keep a pointer into it; the set has to
    // live until the last file has been checked.
    std::optional<std::unordered_set<std::string>> objects;
    if (!scene.empty()) {
        hm::log::setConsoleLevel(hm::log::Level::Error);
        objects = game::sceneObjectNames(scene, [](hm::World& world) { app::installSystems(world, nullptr, true); });
        // No set means that the scene failed to load. Stopping here keeps lint from checking the
        // files without the object names that were asked for.
        if (!objects) {
            std::cerr << "story: cannot load the scene " << scene << "\n";
            return kBadArguments;
        }
        options.sceneObjects = &*objects;
    }
    // Kept apart because an unreadable file outranks lint messages. With one unreadable file and
    // one that has messages, the messages are still printed and the status is 2, not 1.
    bool problems = false;
    bool unreadable = false;
    for (const std::string& file : files) {
        auto text = readFile(file);
        if (!text) {
            std::cerr << "story: cannot read " << file << "\n";
            unreadable = true;
            // The remaining files are still checked, so one bad name does not hide the messages of
            // the others.
            continue;
        }
        for (const auto& message : game::story::lintStory(*text, options)) {
            std::cout << file << ":" << message.line << ": " << message.text << "\n";
            problems = true;
        }
    }
    if (unreadable) return kBadArguments;
    return problems ? 1 : 0;
}

}  // namespace

// The command must be the first argument. Explore and lint leave before the --report handling, so
// that option belongs to run and play alone.
int runStoryTool(int argc, char** argv) {
    if (argc < 1) return usage("missing command");
    std::string_view command = argv[0];
    if (command == "lint") return lintCommand(argc, argv);
    if (command == "explore") return exploreCommand(argc, argv);
    if (command != "run" && command != "play") return usage("unknown command " + std::string(command));

    // "--report FILE" is taken out before the command reads its arguments.
    std::vector<char*> args;
    std::string reportFile;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--report") {
            args.push_back(argv[i]);
        } else if (i + 1 < argc) {
            reportFile = argv[++i];
        } else {
            return usage("--report needs a file");
        }
    }
    // Built before the command starts and kept until after it returns, since it gathers frames and
    // log errors only while it exists. Without --report, or with an empty file name, no observer
    // is installed.
    std::optional<app::RunReport> report;
    if (!reportFile.empty()) report.emplace();
    int count = static_cast<int>(args.size());
    int status = command == "run" ? runCommand(count, args.data()) : playCommand(count, args.data());
    // Written whatever the status is, so a failed run leaves a report with its exit status too. If
    // the file cannot be written, the command's own status is still the one returned.
    if (report) report->write(reportFile, status);
    return status;
}
