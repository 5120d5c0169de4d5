/*
 * Computes whole-number scales without touching any object; finalLocalScale and canvasFactor both
 * build on roundHalfEven, the first by way of wholeScale.
 */
#include "game/camera/pixel/int_scale_rules.h"

#include <cmath>

namespace game::int_scale {

float roundHalfEven(float v) {
    float down = std::floor(v);
    float fraction = v - down;
    if (fraction > 0.5f) return down + 1;
    if (fraction < 0.5f) return down;
    // A tie: 2.5 has down 2, even, and stays 2; -2.5 has down -3, odd, and becomes -2.
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

float wholeScale(float worldScale) {
    float size = std::max(1.0f, roundHalfEven(std::fabs(worldScale)));
    return worldScale < 0 ? -size : size;
}

float canvasFactor(float screenHeight, float baseHeight) {
    // The negated comparisons also turn NaN into factor 1.
    if (!(baseHeight > 0) || !(screenHeight > 0)) return 1;
    return std::max(1.0f, roundHalfEven(screenHeight / baseHeight));
}

glm::vec3 finalLocalScale(glm::vec3 nearScale, glm::vec3 lossyScale, bool zMinIs1) {
    glm::vec3 out = nearScale;
    for (int a = 0; a < 3; ++a) {
        if (nearScale[a] == 0) continue;
        float parents = lossyScale[a] / nearScale[a];
        if (parents == 0 || !std::isfinite(parents)) continue;
        // For nearScale 1 and lossyScale 2.5, parents is 2.5 and the result 2 / 2.5 = 0.8.
        out[a] = wholeScale(lossyScale[a]) / parents;
    }
    if (zMinIs1) out.z = std::max(out.z, 1.0f);
    return out;
}

}  // namespace game::int_scale
