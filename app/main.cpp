/*
 * Chooses what the process does from its first argument: one of the story, saves and cloud tools,
 * the help text, or the game. A tool receives only the arguments after its name, and its return
 * value becomes the exit status. Otherwise the arguments are parsed into options and handed to
 * runGame; if they are not understood, the reason and the usage go to standard error and the
 * process answers 2.
 */
#include <cstdio>
#include <string>

#include "app/cloud_tool.h"
#include "app/game_loop.h"
#include "app/options.h"
#include "app/saves_tool.h"
#include "app/story_tool.h"
#include "engine/platform/command_line.h"
#include "engine/render/text/system_font.h"

namespace {

void printUsage() {
    std::fputs(
        "usage: hollowmere [options]\n"
        "       hollowmere story run|lint ...     (see README)\n"
        "       hollowmere saves list|show N      (see README)\n"
        "       hollowmere cloud status|sync|clear|signin|signout  (see docs/cloud-sync.md)\n"
        "  --headless            run without a window at a fixed 1/60 s delta\n"
        "                        (the default when no display is reachable)\n"
        "  --frames N            stop after N frames\n"
        "  --assets DIR          the content folder (default: the game's assets)\n"
        "  --data-dir DIR        where saves and settings live (default: XDG data home)\n"
        "  --scene NAME          start at this scene of the build list instead of the first\n"
        "  --input FILE          play scripted input from the first frame\n"
        "  --record-input FILE   write what was pressed, as an input script\n"
        "  --screenshot FILE     write a PNG of the last frame\n"
        "  --draw                headless: draw through an off-screen GL window\n"
        "  --capture-every N DIR headless: write a PNG of every Nth frame into DIR\n"
        "  --reading-speed CPS   scripted reading: characters a second (default 0: at once)\n"
        "  --report FILE         write a JSON report of the run at exit (frames, scenes, errors,\n"
        "                        frame times; see docs/run-report.md)\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    // Dispatched before the platform's command line is parsed, unlike the other two tools. For
    // "hollowmere story run x" the tool gets two arguments, the first being "run".
    if (argc > 1 && std::string(argv[1]) == "story") return runStoryTool(argc - 2, argv + 2);
    // Has to come before the game starts: a headless run asks the parsed command line for
    // --data-dir to decide whether it needs a temporary data folder.
    hm::platform::CommandLine::parse(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "saves") return runSavesTool(argc - 2, argv + 2);
    if (argc > 1 && std::string(argv[1]) == "cloud") return runCloudTool(argc - 2, argv + 2);
    // Help is recognised only as the first argument; later on the line the option parser reports
    // it as unknown.
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        printUsage();
        return 0;
    }
    std::string error;
    auto options = app::parseGameOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "hollowmere: %s\n", error.c_str());
        printUsage();
        return 2;
    }
    // The font search runs while the window and the GL driver come up.
    hm::render::preloadDefaultFont();
    return app::runGame(*options);
}
