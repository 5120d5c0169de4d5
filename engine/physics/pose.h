#pragma once
#include <box2d/b2_math.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hm {

inline b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}
inline glm::vec2 toGlm(b2Vec2 v) {
    return {v.x, v.y};
}

// The rotation about the z axis, in radians; the other axes do not exist for the physics.
inline float angleOf(const glm::quat& q) {
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

}  // namespace hm
