/*
 * Resolves a property of an object to something a clip can write to: a live component that drives
 * it itself, or else the adapter of the first registered binder whose result fits the component
 * name asked for.
 */
#include "engine/anim/value_target.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace hm::anim {

namespace {
std::vector<ValueBinder>& binders() {
    static std::vector<ValueBinder> all;
    return all;
}
}  // namespace

bool addValueBinder(ValueBinder binder) {
    binders().push_back(std::move(binder));
    return true;
}

ValueBinding bindValue(GameObject& object, Property property, const std::string& component) {
    auto wanted = [&](const Component& c) { return component.empty() || c.type().name == component; };
    for (const auto& c : object.components()) {
        if (!c->alive() || !wanted(*c)) continue;
        if (auto* own = dynamic_cast<ValueTarget*>(c.get()); own && own->drives(property)) return {nullptr, c.get()};
    }
    for (const ValueBinder& binder : binders()) {
        ValueBinding b = binder(object, property);
        // The name can be checked only once the binder has said which component it wrapped; an
        // adapter on another type is dropped here and the next binder is asked.
        if (b.target && b.owner && wanted(*b.owner)) return b;
    }
    return {};
}

}  // namespace hm::anim
