/*
 * Converts between 2D vectors and angles in degrees about z, and rescales vectors. The direction
 * setters all build on GetDirectionUnit, which turns an angle into a unit vector.
 */
#include "game/foundation/util/vector_helper.h"

#include <cmath>

namespace game::VectorHelper {

namespace {
constexpr float TooShort = 0.00001f;
}

// A vector shorter than TooShort has no usable direction, so it becomes zero instead of being
// divided by a length near 0.
glm::vec2 SetLength(glm::vec2 target, float length) {
    const float l = glm::length(target);
    return l < TooShort ? glm::vec2(0) : target * (length / l);
}

glm::vec3 SetLength(glm::vec3 target, float length) {
    const float l = glm::length(target);
    return l < TooShort ? glm::vec3(0) : target * (length / l);
}

// Ranges from -180 to 180, with 0 along +x: (0, 1) gives 90 and (0, -1) gives -90.
float GetZRotationAngle(glm::vec2 Direction) {
    return glm::degrees(std::atan2(Direction.y, Direction.x));
}

glm::vec2 GetDirectionUnit(float zAngle) {
    const float r = glm::radians(zAngle);
    return {std::cos(r), std::sin(r)};
}

glm::vec2 CreateVector2DByRotateAndLength(float zAngle, float Length) {
    return GetDirectionUnit(zAngle) * Length;
}

glm::vec2 SetDirection(glm::vec2 target, float zAngle) {
    return CreateVector2DByRotateAndLength(zAngle, glm::length(target));
}

glm::quat GetZRotateQuternin(glm::vec2 Direction) {
    return glm::angleAxis(glm::radians(GetZRotationAngle(Direction)), glm::vec3(0, 0, 1));
}

void SetVector2PartAtVector3(glm::vec3& v3, glm::vec2 v2) {
    v3.x = v2.x;
    v3.y = v2.y;
}

glm::vec3 getXyAndNoChangeZ(glm::vec3 v3, glm::vec2 v2) {
    return {v2.x, v2.y, v3.z};
}

}  // namespace game::VectorHelper
