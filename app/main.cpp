#include <cstdio>
#include <string>

#include "app/game_loop.h"
#include "app/options.h"

namespace {

void printUsage() {
    std::fputs(
        "usage: hollowmere [--headless] [--frames N] [--assets DIR] [--scene NAME]\n"
        "  --headless     run the frame loop without a window at a fixed 1/60 s delta\n"
        "                 (the default when no display is reachable)\n"
        "  --frames N     stop after N frames\n"
        "  --assets DIR   the content folder (default: the game's assets)\n"
        "  --scene NAME   start at this scene of the build list instead of the first\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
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
    return app::runGame(*options);
}
