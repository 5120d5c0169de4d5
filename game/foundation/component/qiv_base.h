#pragma once
#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/foundation/util/text.h"

namespace game {

// The common base of the library's behaviours: shortcuts on the behaviour's own scene object.
class QIVBase : public hm::Behaviour {
    HM_TYPE(QIVBase)

    static constexpr int Ya = -1;
    static constexpr int No = 0;

    // C when it is set and alive, else the own object's component of type T.
    template <class T>
    T* SetComponent(hm::Handle<T> C) const {
        if (T* c = C.get()) return c;
        return gameObject().getComponent<T>();
    }
    // Component when it is set, else the own object's component of type T.
    template <class T>
    T* IfNullGet(T* Component) const {
        return Component ? Component : gameObject().getComponent<T>();
    }

    glm::vec2 Position2D() const;
    void Position2D(glm::vec2 v);
    float PositionZ() const;
    void PositionZ(float z);
    float AngleZ() const;
    void AngleZ(float degrees);
    void RotateZ(float zAngle);
    hm::GameObject* Clone() const;

    template <class T>
    void show(const T& value) const {
        hm::log::info(toText(value));
    }
};

}  // namespace game
