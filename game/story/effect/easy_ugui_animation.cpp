/*
 * Animates the alpha of up to three targets with one chosen effect. On each update a target's
 * current alpha goes through UpdateAlpha and the result is written back, so fades need no state
 * beyond the target itself. Direction and Duration carry the state of the other effects and are
 * shared by the targets.
 */
#include "game/story/effect/easy_ugui_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/foundation/base/t.h"

namespace game {

HM_REGISTER(EasyUGUIAnimation, "EasyUGUIAnimation")

void EasyUGUIAnimation::reflect(hm::TypeBuilder<EasyUGUIAnimation>& t) {
    t.field("aEffect", &EasyUGUIAnimation::aEffect)
        .field("Speed", &EasyUGUIAnimation::Speed)
        .field("Direction", &EasyUGUIAnimation::Direction)
        .field("Duration", &EasyUGUIAnimation::Duration)
        .field("aAnimationCurve", &EasyUGUIAnimation::aAnimationCurve)
        .field("aCanvasGroup", &EasyUGUIAnimation::aCanvasGroup)
        .field("aGraphic", &EasyUGUIAnimation::aGraphic)
        .field("aSpriteRenderer", &EasyUGUIAnimation::aSpriteRenderer);
}

// Each target that is set makes its own UpdateAlpha call, so with two set, Duration advances twice
// per frame.
void EasyUGUIAnimation::update() {
    const float delta = t::delta();
    if (auto* group = aCanvasGroup.get()) group->alpha = UpdateAlpha(group->alpha, delta);
    if (auto* graphic = aGraphic.get()) graphic->color.a = UpdateAlpha(graphic->color.a, delta);
    if (auto* sprite = aSpriteRenderer.get()) sprite->color.a = UpdateAlpha(sprite->color.a, delta);
}

float EasyUGUIAnimation::UpdateAlpha(float alpha, float delta) {
    const float step = delta * Speed;
    switch (aEffect) {
        case UGUIEffect::AlphaDown:
            return std::max(0.0f, alpha - step);
        case UGUIEffect::AlphaUp:
            return std::min(1.0f, alpha + step);
        case UGUIEffect::AlphaShine: {
            float next = alpha + step * Direction;
            if (next <= 0) {
                // Sets the sign instead of flipping it, so an alpha resting on the limit cannot
                // turn back outward. From 0.95 with a step of 0.1, the result is 1 and the next
                // frame gives 0.9.
                Direction = std::abs(Direction);
                return 0;
            }
            if (next >= 1) {
                Direction = -std::abs(Direction);
                return 1;
            }
            return next;
        }
        case UGUIEffect::OpenClose:
            Duration += step;
            // Holds the alpha until a full unit has built up: at Speed 2 it switches every half
            // second. An alpha other than exactly 1 goes to 1 first.
            if (Duration < 1) return alpha;
            Duration = 0;
            return alpha == 1.0f ? 0.0f : 1.0f;
        case UGUIEffect::Sine:
            Duration += step;
            // The absolute sine repeats every pi, so restarting there is seamless; at Speed 1 one
            // rise and fall takes about 3.14 seconds.
            if (Duration >= std::numbers::pi_v<float>) Duration = 0;
            return std::abs(std::sin(std::fmod(Duration, std::numbers::pi_v<float>)));
        case UGUIEffect::GraphSet:
            Duration += step;
            if (Duration >= 1) Duration = 0;
            return curveAt(Duration);
    }
    return alpha;
}

// Keys must be in rising time order, and times outside them take the nearest end's alpha. With
// keys (0,0), (0.5,1) and (1,0), time 0.75 gives 1 - 0.25 / 0.5 = 0.5.
float EasyUGUIAnimation::curveAt(float time) const {
    if (aAnimationCurve.empty()) return 1;
    if (time <= aAnimationCurve.front().x) return aAnimationCurve.front().y;
    for (size_t i = 1; i < aAnimationCurve.size(); ++i) {
        const glm::vec2 a = aAnimationCurve[i - 1], b = aAnimationCurve[i];
        if (time <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
    }
    return aAnimationCurve.back().y;
}

}  // namespace game
