/*
 * Looks up scene objects by name, first in an index that createNameToSceneObject fills and then by
 * walking the loaded scenes. Both use the same search order.
 */
#include "game/level/scene_lookup.h"

namespace game {

std::unordered_map<std::string, hm::Handle<hm::GameObject>> GameManagerLookup::nameToSceneObject;

void GameManagerLookup::createNameToSceneObject() {
    nameToSceneObject.clear();
    forEachInSearchOrder([](hm::GameObject& object) {
        // try_emplace keeps the first object of a name, which is also the one the walk would reach
        // first.
        nameToSceneObject.try_emplace(object.name(), object.handle());
        return true;
    });
}

hm::GameObject* GameManagerLookup::QIVFind(std::string_view name) {
    if (auto it = nameToSceneObject.find(std::string(name)); it != nameToSceneObject.end()) {
        if (hm::GameObject* indexed = it->second.get()) return indexed;
    }
    // Reached when the name is not indexed or its object has died. The result is not added to the
    // index.
    hm::GameObject* found = nullptr;
    forEachInSearchOrder([&](hm::GameObject& object) {
        if (object.name() != name) return true;
        found = &object;
        return false;
    });
    return found;
}

std::vector<hm::GameObject*> GameManagerLookup::QIVFindMany(std::string_view name) {
    std::vector<hm::GameObject*> found;
    forEachInSearchOrder([&](hm::GameObject& object) {
        if (object.name() == name) found.push_back(&object);
        return true;
    });
    return found;
}

std::string GameManagerLookup::GetSceneObjectPath(const hm::Transform& transform) {
    return transform.gameObject().path();
}

}  // namespace game
