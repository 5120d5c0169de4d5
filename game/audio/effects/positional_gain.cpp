/*
 * Computes distance-based loudness with a linear falloff: distance 2 of 5 gives factor 0.6.
 */
#include "game/audio/effects/positional_gain.h"

#include <algorithm>
#include <cmath>

namespace game {

float positionalGain(float distance, float hearingDistance, float volume, float volume2) {
    float factor = 1;
    if (hearingDistance != 0) factor = std::clamp(1 - std::min(distance / hearingDistance, 1.0f), 0.0f, 1.0f);
    // NaN passes through min and clamp, so it is turned into silence here.
    if (std::isnan(factor)) factor = 0;
    return volume2 * factor * volume;
}

}  // namespace game
