/*
 * Chooses a window or full screen from the display's sizes and mode list alone, keeping no state.
 * The checks run from most to least wanted and the first that succeeds returns, so their order is
 * the priority.
 */
#include "game/persistence/settings/window_fit.h"

#include <cmath>

namespace game {
namespace {

// 1366 x 768 is off 16:9 by about 0.0009 and passes; 1024 x 600 is off by about 0.07 and does not.
constexpr double kTrueSixteenByNine = 0.01;

bool fits(const hm::ScreenMode& mode, glm::ivec2 area) {
    return mode.width > 0 && mode.height > 0 && mode.width <= area.x && mode.height <= area.y;
}

WindowFit desktopFullScreen(const hm::DisplayInfo& display, bool fellBack) {
    return {{display.size.x, display.size.y, display.refreshRate}, true, fellBack};
}

}  // namespace

bool isSixteenByNine(int width, int height, double tolerance) {
    return height > 0 && std::abs(static_cast<double>(width) / height - 16.0 / 9.0) <= tolerance;
}

WindowFit fitWindow(const hm::DisplayInfo& display, hm::ScreenMode wanted, std::optional<bool> fullScreen) {
    if (display.size.x <= 0 || display.size.y <= 0) return {wanted, fullScreen.value_or(false), false};
    // Only the last mode is looked at, so this relies on the list ending with its widest mode.
    if (!display.modes.empty() && display.modes.back().width <= kNarrowDisplayWidth) wanted = kSmallestWindow;

    const bool small = display.size.x <= kSmallDisplay.x && display.size.y <= kSmallDisplay.y;
    if (fullScreen.value_or(small)) return desktopFullScreen(display, false);

    // A decoration larger than the usable area makes this negative; fits then rejects every size
    // and full screen remains.
    glm::ivec2 room = display.usable - display.decoration;
    if (fits(wanted, room)) return {wanted, false, false};
    const hm::ScreenMode* best = nullptr;
    for (const hm::ScreenMode& mode : display.modes) {
        if (!isSixteenByNine(mode.width, mode.height, kTrueSixteenByNine) || !fits(mode, room)) continue;
        if (mode.width < kSmallestWindow.width || mode.height < kSmallestWindow.height) continue;
        // Between modes of equal area the higher refresh rate wins.
        if (!best || mode.width * mode.height > best->width * best->height ||
            (mode.width * mode.height == best->width * best->height && mode.refreshRate > best->refreshRate))
            best = &mode;
    }
    if (best) return {*best, false, true};
    if (fits(kSmallestWindow, room)) return {kSmallestWindow, false, true};
    return desktopFullScreen(display, true);
}

}  // namespace game
