/*
 * Reads and writes single parts of the transform of the behaviour's own object. Each setter first
 * reads the present value and writes it back with one part replaced, so the other axes keep
 * theirs.
 */
#include "game/foundation/component/qiv_base.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

HM_REGISTER(QIVBase, "QIVBase")

glm::vec2 QIVBase::Position2D() const {
    return glm::vec2(transform().position());
}

void QIVBase::Position2D(glm::vec2 v) {
    transform().setPosition({v.x, v.y, transform().position().z});
}

float QIVBase::PositionZ() const {
    return transform().position().z;
}

void QIVBase::PositionZ(float z) {
    glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y, z});
}

float QIVBase::AngleZ() const {
    return transform().eulerAngles().z;
}

void QIVBase::AngleZ(float degrees) {
    glm::vec3 e = transform().eulerAngles();
    transform().setEulerAngles({e.x, e.y, degrees});
}

// Adds to the present rotation, where AngleZ replaces the angle. Multiplying on the right turns
// about the object's own z axis.
void QIVBase::RotateZ(float zAngle) {
    hm::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(zAngle), glm::vec3(0, 0, 1)));
}

hm::GameObject* QIVBase::Clone() const {
    return world().instantiate(gameObject());
}

}  // namespace game
