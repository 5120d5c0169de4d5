#pragma once

namespace game {

// Ends the game: logs, then asks the frame loop to end; the executable delivers the quit calls.
void Quit();

}  // namespace game
