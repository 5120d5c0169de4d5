#pragma once

namespace hm {
class Window;
class World;
}  // namespace hm

namespace app {

// Adds the engine systems to a game world in frame order: input, scene loading, physics, animation,
// audio, rendering (the GL device in the window, or a recording device when there is none) and the
// interface.
void installSystems(hm::World& world, hm::Window* window, bool silentAudio);

// Connects game services to the engine pieces they stand on: slot screenshots to the screen capture.
void connectGameServices();

}  // namespace app
