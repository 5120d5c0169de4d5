#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace hm {

struct ScreenMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const ScreenMode&) const = default;
};

// Room for a title bar, for as long as the window manager has not said what it adds around a window.
inline constexpr glm::ivec2 kAssumedDecoration{0, 40};

// What a display offers a window. Sizes of zero mean unknown (SDL's off-screen driver has no display).
struct DisplayInfo {
    glm::ivec2 size{0, 0};        // the desktop mode: what full screen covers
    glm::ivec2 usable{0, 0};      // less the panels and docks of the desktop
    glm::ivec2 decoration = kAssumedDecoration;  // what the window manager adds around a window (borders, title)
    int refreshRate = 0;          // the desktop mode's
    std::vector<ScreenMode> modes;  // smallest first, without duplicates
};

// The display with this index, once SDL's video subsystem runs; none when SDL cannot say. The
// decoration is the assumed one: only a window that is shown can tell it (Window::display()).
std::optional<DisplayInfo> queryDisplay(int index = 0);

}  // namespace hm
