#pragma once
#include "app/options.h"

namespace app {

// Loads the first scene (or the asked one) and runs the frame loop: in a window until it closes, or
// headless at a fixed 1/60 s delta for a number of frames. Answers the process exit status.
int runGame(const GameOptions& options);

}  // namespace app
