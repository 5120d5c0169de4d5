/*
 * Helpers that set the length or direction of vectors, convert directions to angles or z rotations
 * and back, and replace x and y of a 3D vector while its z stays.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::VectorHelper {

// Angles are degrees about z.
glm::vec2 SetLength(glm::vec2 target, float length);
glm::vec3 SetLength(glm::vec3 target, float length);
float GetZRotationAngle(glm::vec2 Direction);
glm::vec2 GetDirectionUnit(float zAngle);
glm::vec2 CreateVector2DByRotateAndLength(float zAngle, float Length);
glm::vec2 SetDirection(glm::vec2 target, float zAngle);
glm::quat GetZRotateQuternin(glm::vec2 Direction);
void SetVector2PartAtVector3(glm::vec3& v3, glm::vec2 v2);
glm::vec3 getXyAndNoChangeZ(glm::vec3 v3, glm::vec2 v2);

}  // namespace game::VectorHelper
