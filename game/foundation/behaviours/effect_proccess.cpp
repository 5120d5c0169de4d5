#include "game/foundation/behaviours/effect_proccess.h"

#include <algorithm>

namespace game {

glm::vec4 EffectProccess::AlphaSet(glm::vec4 c, float v) {
    c.a = std::clamp(v, 0.0f, 1.0f);
    return c;
}

glm::vec4 EffectProccess::AlphaUp(glm::vec4 c, float up) { return AlphaSet(c, c.a + up); }

glm::vec4 ColorControl::MoveTowards(glm::vec4 From, glm::vec4 To, float ChangeSpeed) {
    const glm::vec4 d = To - From;
    const float distance = glm::length(d);
    if (distance <= ChangeSpeed || distance == 0) return To;
    return From + d / distance * ChangeSpeed;
}

Image2D TextureCreate::GetGradually(glm::vec4 a, glm::vec4 b, glm::ivec2 Size) {
    Image2D out(Size.x, Size.y);
    for (int x = 0; x < Size.x; ++x) {
        const glm::vec4 c = a + (b - a) * (static_cast<float>(x) / static_cast<float>(Size.x));
        for (int y = 0; y < Size.y; ++y) out.at(x, y) = c;
    }
    return out;
}

}  // namespace game
