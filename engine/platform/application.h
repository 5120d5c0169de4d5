#pragma once

namespace hm {
class World;
}

namespace hm::platform {

// The application's pause, focus and quit, as the executable learns them from the window system.
// Each change reaches every behaviour once through the world; repeats of the same state are dropped.
class Application {
  public:
    static void setPaused(World& world, bool paused);
    static void setFocused(World& world, bool focused);
    static bool paused();
    static bool focused();

    // Asks the frame loop to end; the executable polls quitRequested().
    static void quit();
    static bool quitRequested();
    // Delivers the quit call to the behaviours (once) and flushes the preference store.
    static void deliverQuit(World& world);
};

}  // namespace hm::platform
