/*
 * Decides from the given values alone, without state, whether a room has a viewer and whether one
 * is near a light.
 */
#include "game/camera/lighting/light_rules.h"

#include <cmath>

namespace game::light_rules {

bool roomIsLit(const SmallScene* room, std::span<const LightViewer> viewers) {
    if (!room) return false;
    for (const LightViewer& v : viewers) {
        if (v.room == room) return true;
    }
    return false;
}

bool burnsNear(const SmallScene* room, float lightX, std::span<const LightViewer> viewers, float distance) {
    // Without this, a viewer who is in no room would match a light without one.
    if (!room) return false;
    for (const LightViewer& v : viewers) {
        // The limit is inclusive: with distance 3, a light at 10 burns for a viewer at 7 but not
        // at 6.9.
        if (v.room == room && std::fabs(lightX - v.x) <= distance) return true;
    }
    return false;
}

}  // namespace game::light_rules
