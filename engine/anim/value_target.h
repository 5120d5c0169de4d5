#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/anim/clip.h"

namespace hm {
class Component;
class GameObject;
}  // namespace hm

namespace hm::anim {

// Named numbers that clips drive on a component beyond its transform: a material's values (Material
// tracks, by value name), a light's intensity and colour (LightIntensity, LightColor). A component may
// implement it itself; otherwise a module registers a binder that wraps a component in an adapter (the
// renderer's sprite renderers, screen effects and lights, through hm_anim_render).
class ValueTarget {
  public:
    virtual ~ValueTarget() = default;
    virtual bool drives(Property property) const = 0;
    // `scalar`: the track's keys are plain numbers (the value is in x).
    virtual void setValue(Property property, const std::string& name, glm::vec4 value, bool scalar) = 0;
};

struct ValueBinding {
    std::unique_ptr<ValueTarget> target;  // an adapter; none when the owner is its own target
    Component* owner = nullptr;
};
using ValueBinder = std::function<ValueBinding(GameObject&, Property)>;
bool addValueBinder(ValueBinder binder);
// The object's own ValueTarget component that drives the property, else the first binder's adapter;
// none when neither exists. With `component`, only a component of that type name counts (an object may
// hold several screen effects).
ValueBinding bindValue(GameObject& object, Property property, const std::string& component = {});

}  // namespace hm::anim
