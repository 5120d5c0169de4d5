#pragma once
#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace game::UnitHelper {

// Characters face left or right by the sign of their x scale; equal x changes nothing.
inline void faceTo(hm::Transform& placement, glm::vec3 pos, float originScaleX) {
    const float x = placement.position().x;
    if (pos.x == x) return;
    glm::vec3 scale = placement.localScale();
    scale.x = pos.x < x ? -originScaleX : originScaleX;
    placement.setLocalScale(scale);
}

}  // namespace game::UnitHelper
