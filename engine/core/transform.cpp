/*
 * Converts between local and world values through the parent chain. Setters store local values and
 * mark the cached world values stale down the subtree; a later read rebuilds them, refreshing
 * stale ancestors first.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace hm {

bool Transform::isRoot() const {
    return owner_.parent() == nullptr;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Several angle triples describe one rotation, so the result may differ from the angles last set.
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = glm::quat(glm::radians(degrees));
    changed();
}

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

void Transform::rebuild() const {
    Cached& w = cache_;
    if (const Transform* p = parent()) {
        const Cached& up = p->world();
        w.matrix = up.matrix * localMatrix();
        w.rotation = up.rotation * localRotation_;
        w.scale = up.scale * localScale_;
    } else {
        w.matrix = localMatrix();
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    w.revision = ++revisions_;
    w.stale = false;
    w.inverseStale = true;
}

void Transform::changed() {
    // A child's rebuild always refreshes its parent first, so nothing below a stale transform can
    // be fresh and the walk can end here.
    if (cache_.stale) return;
    cache_.stale = true;
    for (GameObject* child : owner_.children()) child->transform().changed();
}

const glm::mat4& Transform::worldToLocal() const {
    // Must come first: a rebuild is what marks the inverse stale.
    world();
    if (cache_.inverseStale) {
        cache_.inverse = glm::inverse(cache_.matrix);
        cache_.inverseStale = false;
    }
    return cache_.inverse;
}

void Transform::setPosition(glm::vec3 world) {
    const Transform* p = parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    changed();
}

void Transform::setRotation(glm::quat world) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(glm::quat(glm::radians(degrees))); }

void Transform::copyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    changed();
}

}  // namespace hm
