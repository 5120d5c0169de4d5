#pragma once
#include <optional>
#include <string>

namespace app {

// What `hollowmere` was asked to do. Developer switches with a single dash ("-log", "-fastText",
// "-record NAME", "-playRecord NAME") and the data folder (--data-dir DIR) are read by the platform's
// command line; they are accepted here and left to it.
struct GameOptions {
    bool headless = false;
    int frames = -1;            // -1: until the window closes (windowed) or the default demo length
    std::string assetsDir;      // empty: the default content root
    std::string scene;          // empty: the first scene of the build list
    std::string inputScript;    // scripted input to play from the first frame
    std::string recordInput;    // where to write what the player pressed, in the script format
    std::string screenshot;     // a PNG of the last frame
    int captureEvery = 0;       // headless: a PNG every this many frames into captureDir (0: none)
    std::string captureDir;
    bool draw = false;          // headless: draw through an off-screen GL window (also for --screenshot)
    std::string report;         // where to write the run report (JSON) at exit
    float readingSpeed = 0;     // characters a second the scripted reader reads at; 0: at once
    // The run ends by its script's `exit` (the headless demo): reaching the frame limit is a failure.
    bool frameLimitFails = false;
};

// Exit codes of a run beyond 0 (done) and 1 (could not start or finish).
constexpr int kExitWaitTimedOut = 3;    // a scripted wait ran out of its frames
constexpr int kExitFrameLimit = 4;      // the frame limit ended a run meant to end by itself

// None, with `error` set, when the arguments are not understood.
std::optional<GameOptions> parseGameOptions(int argc, char** argv, std::string& error);

// True when no display can be reached, so the game runs headless by default.
bool noDisplay();

}  // namespace app
