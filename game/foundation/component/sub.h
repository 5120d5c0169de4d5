#pragma once
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace detail {

template <class T>
std::string typeName() {
    if constexpr (requires { T::staticType(); }) {
        return T::staticType().name;
    } else {
        return typeid(T).name();
    }
}

// An active scene object by name or path, logging the miss the way the scene helpers do.
hm::GameObject* findSceneObject(std::string_view name);

}  // namespace detail

// Lookup of behaviours by type or by the name of their scene object.
struct Sub {
    // The first active behaviour of type T in the loaded scenes (those carried across scene changes
    // last); stops at the first match.
    template <class T>
    static T* Get() {
        if (hm::World* world = hm::World::currentOrNull()) {
            if (T* t = world->findObjectOfType<T>()) return t;
        }
        hm::log::info("找不到腳本[" + detail::typeName<T>() + "]，所以傳回null");
        return nullptr;
    }

    template <class T>
    static T* Get(hm::Handle<T>& cache) {
        if (T* cached = cache.get()) return cached;
        T* found = Get<T>();
        cache = hm::Handle<T>(found);
        return found;
    }

    template <class T>
    static T* GetFrom(std::string_view Carrier) {
        hm::GameObject* object = detail::findSceneObject(Carrier);
        return object ? object->getComponent<T>() : nullptr;
    }

    template <class T>
    static T* Keep(hm::GameObject& owner) {
        if (T* t = owner.getComponent<T>()) return t;
        return owner.addComponent<T>();
    }
};

}  // namespace game
