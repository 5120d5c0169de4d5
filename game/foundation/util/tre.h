#pragma once
#include <glm/glm.hpp>

#include "engine/core/transform.h"

namespace game::tre {

// Placement shortcuts on a chosen placement component: call Set right before the accessors. Everything
// runs on the main thread, so nothing changes the choice in between.
void Set(hm::Transform& t);
hm::Transform& t();

glm::vec3 Pos();
void Pos(glm::vec3 v);
glm::vec3 LocalPos();
void LocalPos(glm::vec3 v);
glm::vec3 LocalScale();
void LocalScale(glm::vec3 v);
glm::vec3 Angle();
void Angle(glm::vec3 v);

float xPos();
float yPos();
float zPos();
void xPos(float v);
void yPos(float v);
void zPos(float v);
float xLocalPos();
float yLocalPos();
float zLocalPos();
void xLocalPos(float v);
void yLocalPos(float v);
void zLocalPos(float v);
float xLocalScale();
float yLocalScale();
float zLocalScale();
void xLocalScale(float v);
void yLocalScale(float v);
void zLocalScale(float v);
float xAngle();
float yAngle();
float zAngle();
void xAngle(float v);
void yAngle(float v);
void zAngle(float v);

void MoveInSelf(glm::vec3 v);
void RotateAngle(glm::vec3 v);
void RotateZ(float zAngle);

}  // namespace game::tre
