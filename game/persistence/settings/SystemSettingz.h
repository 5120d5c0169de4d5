#pragma once
#include <optional>

#include "engine/window/window.h"
#include "game/persistence/settings/window_fit.h"

namespace game {

// The desktop settings under "SystemSettingz." keys: full screen, master volume and resolution. Read
// from the preference store on first use; applied at launch and whenever the options change them.
// What reaches the window always fits its display (window_fit.h); a stored resolution the display
// cannot hold is left stored, for when the display returns.
struct SystemSettingz {
    SystemSettingz() = delete;

    struct Values {
        bool FullScreen = false;
        float Volume = 0.5f;
        hm::ScreenMode resolution{1366, 768, 60};
        // Whether the player has made a choice (the keys are stored): a small display starts full screen
        // only while no window was chosen; a fallback is only worth a log line for a stored resolution.
        bool fullScreenChosen = false;
        bool resolutionStored = false;
    };

    // The values, read on first use.
    static Values& get();
    // Forget what was read, so the next use reads the store again (a new store, a test).
    static void reset();

    static void Save();
    static void UseFullScreen();
    static void UseVolume();
    // Keeps the window's current full-screen state.
    static void UseResolution();
    // Full screen and resolution together, as the game starts: the stored choice, or the display's
    // default (window_fit.h).
    static void UseScreen();
    // Alt+Enter and F11: the other full-screen state, applied and stored as the settings screen does.
    static void ToggleFullScreen();

    // The fit for these values on a display, as launching the game opens its window.
    static WindowFit startWindow(const hm::DisplayInfo& display);
    // The fit of a wanted size and full-screen choice on a display, with a log line when the display
    // cannot hold what was asked; the stored values stay as they are.
    static WindowFit fitToDisplay(const hm::DisplayInfo& display, hm::ScreenMode wanted, std::optional<bool> fullScreen);
    // The same for the current window's display, applied to it. Nothing without a window.
    static void applyToWindow(hm::ScreenMode wanted, std::optional<bool> fullScreen);
};

}  // namespace game
