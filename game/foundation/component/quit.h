#pragma once

namespace game {

// Ends the game: logs, gives every behaviour its quit call, and raises the flag the main loop ends on.
void Quit();
bool quitRequested();

}  // namespace game
