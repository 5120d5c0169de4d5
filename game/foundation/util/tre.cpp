/*
 * Reads and writes the placement of one chosen object through free functions. Set stores a handle
 * to the object, and the accessors resolve it through t() on each call. The choice is shared by
 * all callers and lasts until the next Set, so a function that calls Set also changes the target
 * of whoever called it.
 */
#include "game/foundation/util/tre.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game::tre {
namespace {

// A handle is kept instead of a pointer so that t() can notice an object that is gone and throw.
hm::Handle<hm::GameObject>& chosen() {
    static hm::Handle<hm::GameObject> h;
    return h;
}

// Writes the whole vector back with one component replaced: axis 1 set to 7 turns (1, 2, 3) into
// (1, 7, 3).
template <int Axis, class Get, class SetF>
void setAxis(Get get, SetF set, float v) {
    glm::vec3 value = get();
    value[Axis] = v;
    set(value);
}

}  // namespace

void Set(hm::Transform& transform) {
    chosen() = transform.gameObject().handle();
}

hm::Transform& t() {
    hm::GameObject* object = chosen().get();
    if (!object) throw std::logic_error("tre: no live placement chosen");
    return object->transform();
}

glm::vec3 Pos() {
    return t().position();
}
void Pos(glm::vec3 v) {
    t().setPosition(v);
}
glm::vec3 LocalPos() {
    return t().localPosition();
}
void LocalPos(glm::vec3 v) {
    t().setLocalPosition(v);
}
glm::vec3 LocalScale() {
    return t().localScale();
}
void LocalScale(glm::vec3 v) {
    t().setLocalScale(v);
}
glm::vec3 Angle() {
    return t().eulerAngles();
}
void Angle(glm::vec3 v) {
    t().setEulerAngles(v);
}

#define HM_TRE_AXES(Name, Getter, Setter)               \
    float x##Name() {                                   \
        return Getter().x;                              \
    }                                                   \
    float y##Name() {                                   \
        return Getter().y;                              \
    }                                                   \
    float z##Name() {                                   \
        return Getter().z;                              \
    }                                                   \
    void x##Name(float v) {                             \
        setAxis<0>([] { return Getter(); }, Setter, v); \
    }                                                   \
    void y##Name(float v) {                             \
        setAxis<1>([] { return Getter(); }, Setter, v); \
    }                                                   \
    void z##Name(float v) {                             \
        setAxis<2>([] { return Getter(); }, Setter, v); \
    }

// The setters are wrapped in lambdas because Pos and its siblings are overloaded, and a template
// parameter cannot be deduced from an overloaded name.
HM_TRE_AXES(Pos, Pos, [](glm::vec3 v) { Pos(v); })
HM_TRE_AXES(LocalPos, LocalPos, [](glm::vec3 v) { LocalPos(v); })
HM_TRE_AXES(LocalScale, LocalScale, [](glm::vec3 v) { LocalScale(v); })
HM_TRE_AXES(Angle, Angle, [](glm::vec3 v) { Angle(v); })
#undef HM_TRE_AXES

void MoveInSelf(glm::vec3 v) {
    // The rotation turns v out of the object's own axes first: after a quarter turn about z, (1,
    // 0, 0) moves it along +y.
    t().setPosition(t().position() + t().rotation() * v);
}

void RotateAngle(glm::vec3 v) {
    hm::Transform& tr = t();
    // Multiplying on the right turns about the object's own axes; the reverse order would turn
    // about the parent's. The angles arrive in degrees, while glm::quat takes radians.
    tr.setLocalRotation(tr.localRotation() * glm::quat(glm::radians(v)));
}

void RotateZ(float zAngle) {
    RotateAngle({0, 0, zAngle});
}

}  // namespace game::tre
