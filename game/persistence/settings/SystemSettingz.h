#pragma once
#include <optional>
#include <vector>

#include "engine/window/window.h"

namespace game {

// The desktop settings under "SystemSettingz." keys: full screen, master volume and resolution. Read
// from the preference store on first use; applied at launch and whenever the options change them.
struct SystemSettingz {
    SystemSettingz() = delete;

    struct Values {
        bool FullScreen = false;
        float Volume = 0.5f;
        hm::ScreenMode resolution{1366, 768, 60};
    };

    // The values, read on first use. `displayModes` stands for the display's list (smallest first);
    // none asks the current window.
    static Values& get(std::optional<std::vector<hm::ScreenMode>> displayModes = std::nullopt);
    // Forget what was read, so the next use reads the store again (a new store, a test).
    static void reset();

    static void Save();
    static void UseFullScreen();
    static void UseVolume();
    // Keeps the window's current full-screen state.
    static void UseResolution();
};

}  // namespace game
