#pragma once
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"

namespace game::detail {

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

}  // namespace game::detail
