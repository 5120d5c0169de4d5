/*
 * Steps a position towards a goal without overshooting, landing on the goal's exact value so that
 * callers may compare with ==.
 */
#include "game/player/companions/walk_rules.h"

#include <cmath>

namespace game::walk_rules {

float stepTowardsX(float x, float targetX, float step) {
    float gap = targetX - x;
    if (std::fabs(gap) <= step) return targetX;
    return x + std::copysign(step, gap);
}

glm::vec2 stepTowards(glm::vec2 at, glm::vec2 target, float step) {
    glm::vec2 gap = target - at;
    float length = glm::length(gap);
    // For steps of zero or more this also catches length 0, which would otherwise be divided by
    // below.
    if (length <= step) return target;
    return at + gap / length * step;
}

}  // namespace game::walk_rules
