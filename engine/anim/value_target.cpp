#include "engine/anim/value_target.h"

#include <vector>

#include "engine/core/game_object.h"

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

ValueBinding bindValue(GameObject& object, Property property) {
    for (const auto& c : object.components()) {
        if (!c->alive()) continue;
        if (auto* own = dynamic_cast<ValueTarget*>(c.get()); own && own->drives(property)) return {nullptr, c.get()};
    }
    for (const ValueBinder& binder : binders()) {
        ValueBinding b = binder(object, property);
        if (b.target) return b;
    }
    return {};
}

}  // namespace hm::anim
