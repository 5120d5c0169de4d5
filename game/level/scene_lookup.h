#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

// Finding scene objects by name across every loaded scene, inactive objects included. Search order:
// scenes in load order, their roots in order, each root before its descendants (depth first).
// The level manager `GameManager` derives from this, so callers write GameManager::QIVFind(name).
struct GameManagerLookup {
    // Weak entries: an entry whose object died is searched again, never returned. Filled only by
    // createNameToSceneObject; a scene change leaves it alone.
    static std::unordered_map<std::string, hm::Handle<hm::GameObject>> nameToSceneObject;

    static void createNameToSceneObject();
    static hm::GameObject* QIVFind(std::string_view name);
    static std::vector<hm::GameObject*> QIVFindMany(std::string_view name);
    static std::string GetSceneObjectPath(const hm::Transform& transform);

    template <class T>
    static std::vector<T*> QIVFindAllOfType() {
        hm::World* world = hm::World::currentOrNull();
        return world ? world->findObjectsOfType<T>(true) : std::vector<T*>{};
    }

    // Every live object in search order; stops early when `visit` answers false.
    template <class F>
    static void forEachInSearchOrder(F&& visit);
};

namespace lookup_detail {
template <class F>
bool visitTree(hm::GameObject& object, F& visit) {
    if (!object.alive()) return true;
    if (!visit(object)) return false;
    for (hm::GameObject* child : object.children()) {
        if (!visitTree(*child, visit)) return false;
    }
    return true;
}
}  // namespace lookup_detail

template <class F>
void GameManagerLookup::forEachInSearchOrder(F&& visit) {
    hm::World* world = hm::World::currentOrNull();
    if (!world) return;
    for (hm::Scene* scene : world->loadedScenes()) {
        for (hm::GameObject* root : scene->roots()) {
            if (!lookup_detail::visitTree(*root, visit)) return;
        }
    }
}

}  // namespace game
