/*
 * Free functions that keep no state of their own: the two timers write back into the counter the
 * caller passes in, and a stored kill count goes through the same cleaning whether it is read or
 * raised.
 */
#include "game/monsters/ghoul/ghoul_rules.h"

#include <algorithm>
#include <cmath>

namespace game {

bool walkTimeRunsOut(float& nowWalkTime, float dt, float maxWalkTime) {
    // The excess over the limit is dropped: 4.9 + 0.2 against 5 leaves 0, not 0.1.
    nowWalkTime += dt;
    if (nowWalkTime < maxWalkTime) return false;
    nowWalkTime = 0;
    return true;
}

bool restIsOver(float& nowRestTime, float dt, float maxRestTime) {
    nowRestTime += dt;
    if (nowRestTime < maxRestTime) return false;
    nowRestTime = 0;
    return true;
}

bool withinReach(float distance, float nearDistance) {
    return distance <= nearDistance;
}

glm::vec3 pursuitStep(glm::vec3 from, glm::vec3 to, float walkSpeed, float dt) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // From (0,0,0) to (3,4,0) at speed 1 and dt 0.5, the step is 0.5 of a length of 5, which gives
    // (0.3,0.4,0). A negative product counts as no step, so the walker never backs away.
    const float step = std::max(walkSpeed * dt, 0.0f);
    if (length <= step || length == 0.0f) return to;
    return from + d * (step / length);
}

int ghoulKillsFrom(float stored) {
    // Tested first because converting NaN to int is undefined; after it, 2.7 becomes 2 and -3
    // becomes 0.
    if (!std::isfinite(stored)) return 0;
    return static_cast<int>(std::clamp(stored, 0.0f, kMaxGhoulKills));
}

float ghoulKillsAfterCatch(float stored) {
    return std::min(static_cast<float>(ghoulKillsFrom(stored)) + 1.0f, kMaxGhoulKills);
}

}  // namespace game
