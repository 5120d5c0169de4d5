/*
 * Turns the game's command line into a GameOptions, or into an error text and no options. One pass
 * goes over the arguments, and an option that takes a value moves the index past it. Parsing stops
 * at the first mistake, so the error describes that one alone. The headless default comes from the
 * environment before the pass begins.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// The number must fill the whole text: "12x" stops at the x and fails, as do an empty text and a
// value too big for an int. "-5" parses but is refused by the last test, after out was written, so
// callers must drop out on failure.
bool parseCount(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

// The same whole-text rule for a decimal number, such as "12.5"; a NaN also fails the comparison
// with 0.
bool parseSpeed(std::string_view text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

}  // namespace

bool noDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // SDL's offscreen driver shows nothing, so it counts as no display even when DISPLAY is set.
    if (driver && std::string_view(driver) == "offscreen") return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

std::optional<GameOptions> parseGameOptions(int argc, char** argv, std::string& error) {
    GameOptions options;
    options.headless = noDisplay();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument as the value and advances the loop's own index, so the loop does
        // not read it again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!parseCount(text, options.frames)) {
                error = "--frames needs a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return std::nullopt;
        } else if (arg == "--input") {
            if (!value(options.inputScript)) return std::nullopt;
        } else if (arg == "--record-input") {
            if (!value(options.recordInput)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return std::nullopt;
        } else if (arg == "--report") {
            if (!value(options.report)) return std::nullopt;
        } else if (arg == "--capture-every") {
            if (!value(text)) return std::nullopt;
            // Zero is refused because it is the field's default and means no captures.
            if (!parseCount(text, options.captureEvery) || options.captureEvery == 0) {
                error = "--capture-every needs a whole number of frames above 0, not \"" + text + "\"";
                return std::nullopt;
            }
            // The second value of the same option: "--capture-every 10 out" sets the interval to
            // 10 and the folder to "out".
            if (!value(options.captureDir)) return std::nullopt;
        } else if (arg == "--reading-speed") {
            if (!value(text)) return std::nullopt;
            if (!parseSpeed(text, options.readingSpeed)) {
                error = "--reading-speed needs characters a second (0 or more), not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--draw") {
            options.draw = true;
        } else if (arg == "--data-dir") {
            // Read only to step over it, or the folder's name would be reported as an unknown
            // option.
            if (!value(text)) return std::nullopt;
        } else if (arg == "-log" || arg == "-fastText") {
            continue;
        } else if (arg == "-record" || arg == "-playRecord") {
            ++i;
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace app
