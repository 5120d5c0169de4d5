#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace detail {

// Whether a component is a T, remembered per dynamic type: a full scan then costs a table look-up per
// component instead of a failing dynamic_cast.
template <class T>
bool isA(const hm::Component& c) {
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
    return it->second;
}

template <class T>
T* firstActiveIn(hm::GameObject& object) {
    if (!object.alive() || !object.activeInHierarchy()) return nullptr;
    for (const auto& c : object.components()) {
        if (c->alive() && isA<T>(*c)) return dynamic_cast<T*>(c.get());
    }
    for (hm::GameObject* child : object.children()) {
        if (T* t = firstActiveIn<T>(*child)) return t;
    }
    return nullptr;
}

template <class T>
std::string typeName() {
    if constexpr (requires { T::staticType(); }) {
        return T::staticType().name;
    } else {
        return typeid(T).name();
    }
}

// The first active T in the loaded scenes, then in the scene of objects carried across scene changes.
template <class T>
T* firstActive() {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return nullptr;
    std::vector<hm::Scene*> scenes = world->loadedScenes();
    scenes.push_back(&world->persistentScene());
    for (hm::Scene* scene : scenes) {
        for (hm::GameObject* root : scene->roots()) {
            if (T* t = firstActiveIn<T>(*root)) return t;
        }
    }
    return nullptr;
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
        if (T* t = detail::firstActive<T>()) return t;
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
