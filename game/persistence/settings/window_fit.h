#pragma once
#include <glm/vec2.hpp>
#include <optional>

#include "engine/window/display.h"

namespace game {

// The picture's design size: 320 x 180 pixels of art, shown at a whole-number scale where it fits.
inline constexpr glm::ivec2 kPictureDesign{320, 180};
// A display this small or smaller (both ways) starts full screen at its own size.
inline constexpr glm::ivec2 kSmallDisplay{1280, 800};
// The smallest window the game opens, and what a display at most 1024 pixels wide asks for.
inline constexpr hm::ScreenMode kSmallestWindow{854, 480, 59};
inline constexpr int kNarrowDisplayWidth = 1024;

struct WindowFit {
    // The window's size; for full screen, the display's own size.
    hm::ScreenMode mode;
    // Full screen always covers the display at its own size, without a mode change: the picture is
    // letterboxed in it at a whole-number scale, sharper than any smaller mode the screen would stretch.
    bool fullScreen = false;
    bool fellBack = false;  // the wanted window does not fit this display
    bool operator==(const WindowFit&) const = default;
};

// The window for the wanted resolution and full-screen choice (none: the player never chose) on a
// display. A window is never larger than the display's usable area less its decoration:
// - a display at most 1024 pixels wide asks for 854 x 480 instead of the wanted size;
// - a display of at most 1280 x 800 starts full screen, unless the player chose a window;
// - a window of the wanted size when it fits, else the largest true 16:9 mode of the display that fits
//   (854 x 480 at the least), else full screen.
// An unknown display (sizes of zero) takes the wanted size as it is.
WindowFit fitWindow(const hm::DisplayInfo& display, hm::ScreenMode wanted, std::optional<bool> fullScreen);

// Width over height within `tolerance` of 16:9; 0.1 is how the settings screen's resolution row counts
// it, which lets 1024 x 600 pass. A fallback window takes only true 16:9 modes (1366 x 768 among them).
bool isSixteenByNine(int width, int height, double tolerance = 0.1);

}  // namespace game
