/*
 * Gathers from SDL what one display offers; a query that fails leaves its fields at zero or a
 * fallback instead of failing the whole call.
 */
#include "engine/window/display.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace hm {

std::optional<DisplayInfo> queryDisplay(int index) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || index < 0 || index >= SDL_GetNumVideoDisplays()) return std::nullopt;
    DisplayInfo info;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(index, &desktop) == 0) {
        info.size = {desktop.w, desktop.h};
        info.refreshRate = desktop.refresh_rate;
    }
    SDL_Rect usable;
    // Without usable bounds the whole desktop size stands in.
    info.usable = SDL_GetDisplayUsableBounds(index, &usable) == 0 ? glm::ivec2(usable.w, usable.h) : info.size;
    // SDL returns a negative count on failure, which leaves the list empty.
    int count = SDL_GetNumDisplayModes(index);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(index, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
            info.modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    std::sort(info.modes.begin(), info.modes.end(), [](const ScreenMode& a, const ScreenMode& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    // std::unique drops only neighbours, so the sort must compare every field that equality does.
    info.modes.erase(std::unique(info.modes.begin(), info.modes.end()), info.modes.end());
    return info;
}

}  // namespace hm
