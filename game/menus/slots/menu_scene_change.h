#pragma once

namespace game {

// After a menu has asked for a new game's first scene: when no scene change is on its way (the scene
// is missing from the build), the game goes to the start scene instead of staying on a black menu.
void goFirstSceneUnlessChanging();

}  // namespace game
