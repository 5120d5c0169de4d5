/*
 * Computes colours by value, keeping alpha within 0..1, and fills gradient images column by
 * column.
 */
#include "game/foundation/behaviours/effect_proccess.h"

#include <algorithm>
#include <cmath>

namespace game {

glm::vec4 EffectProccess::AlphaSet(glm::vec4 c, float v) {
    c.a = std::clamp(v, 0.0f, 1.0f);
    return c;
}

// Raising an alpha of 0.8 by 0.5 gives 1, since AlphaSet clamps the sum.
glm::vec4 EffectProccess::AlphaUp(glm::vec4 c, float up) {
    return AlphaSet(c, c.a + up);
}

glm::vec4 ColorControl::MoveTowards(glm::vec4 From, glm::vec4 To, float ChangeSpeed) {
    const glm::vec4 d = To - From;
    const float distance = glm::length(d);
    // The zero test guards the division below when ChangeSpeed is negative and the colours are
    // equal.
    if (distance <= ChangeSpeed || distance == 0) return To;
    return From + d / distance * ChangeSpeed;
}

hm::render::Image TextureCreate::GetGradually(glm::vec4 a, glm::vec4 b, glm::ivec2 Size) {
    hm::render::Image out;
    // A negative size becomes 0 and gives an empty image.
    out.width = std::max(Size.x, 0);
    out.height = std::max(Size.y, 0);
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int x = 0; x < out.width; ++x) {
        // Dividing by the width places the columns of a four-pixel row at 0, 0.25, 0.5 and 0.75 of
        // the way to b.
        const glm::vec4 c = a + (b - a) * (static_cast<float>(x) / static_cast<float>(out.width));
        for (int y = 0; y < out.height; ++y) {
            for (int k = 0; k < 4; ++k) {
                out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(k)] =
                    static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    return out;
}

}  // namespace game
