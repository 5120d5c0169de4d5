/*
 * Turns the flat distance between two objects into one number and feeds it to a post effect on
 * each update. valueAt does the arithmetic and answers NaN when out of range, which update takes
 * as the order to switch the effect off. onDisable switches it off as well, since no later update
 * would.
 */
#include "game/camera/effects/near_effect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(NearEffect, "NearEffect")

void NearEffect::reflect(hm::TypeBuilder<NearEffect>& t) {
    t.field("effect", &NearEffect::effect)
        .field("from", &NearEffect::from)
        .field("what", &NearEffect::what)
        .field("valueName", &NearEffect::valueName)
        .field("near", &NearEffect::near)
        .field("far", &NearEffect::far)
        .field("atNear", &NearEffect::atNear)
        .field("atFar", &NearEffect::atFar);
}

float NearEffect::valueAt(float distance) const {
    // Written as a negated test so that a NaN distance also counts as out of range.
    if (!(distance <= far)) return std::numeric_limits<float>::quiet_NaN();
    // Keeps the division below from a zero or negative span.
    if (far <= near) return atNear;
    // With near 1, far 6, atNear 1 and atFar 0, a distance of 3.5 gives k = 2.5 / 5 = 0.5 and the
    // value 0.5.
    float k = std::clamp((far - distance) / (far - near), 0.0f, 1.0f);
    return atFar + (atNear - atFar) * k;
}

void NearEffect::update() {
    QivPostEffect* target = effect.get();
    hm::GameObject* a = from.get();
    hm::GameObject* b = what.get();
    if (!target) return;
    if (!a || !b || !b->activeInHierarchy()) {
        target->myEnabled = false;
        return;
    }
    glm::vec2 d = glm::vec2(b->transform().position()) - glm::vec2(a->transform().position());
    float value = valueAt(glm::length(d));
    target->myEnabled = !std::isnan(value);
    if (target->myEnabled) target->setValue(hm::anim::Property::Material, valueName, glm::vec4(value), true);
}

void NearEffect::onDisable() {
    if (QivPostEffect* target = effect.get()) target->myEnabled = false;
}

}  // namespace game
