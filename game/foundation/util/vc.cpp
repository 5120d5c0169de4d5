/*
 * Picks the turn direction along the shorter arc: 350 to 10 gives 1.
 */
#include "game/foundation/util/vc.h"

namespace game::vc {

int AngleSign(float MyAngle, float TargetAngle) {
    float d = std::fmod(TargetAngle - MyAngle, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d >= 0 ? 1 : -1;
}

}  // namespace game::vc
