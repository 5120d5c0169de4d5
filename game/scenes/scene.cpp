/*
 * Wraps the current world and its scene manager in static helpers for changing scenes and for
 * creating, finding and removing objects. Name and the lookups accept that there may be no world
 * and return an empty result, while the creating helpers use World::current() and so need one. Go
 * is the common route for scene changes; its return value covers the request, and a callback
 * covers a load that fails later.
 */
#include "game/scenes/scene.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/scene_change.h"

namespace game {

std::string scene::Name() {
    hm::World* world = hm::World::currentOrNull();
    hm::Scene* active = world ? world->activeScene() : nullptr;
    return active ? active->name() : std::string();
}

bool scene::Go(std::string_view NewSceneName) {
    hm::SceneManager* manager = hm::SceneManager::main();
    // The build list is asked first, so a name outside it never reaches loadAsync. A missing
    // manager, an unknown name and a refused load all end in the same warning and false.
    std::shared_ptr<hm::SceneLoad> load =
        manager && manager->buildIndexOf(NewSceneName) >= 0 ? manager->loadAsync(NewSceneName) : nullptr;
    if (!load) {
        hm::log::warning("[" + std::string(NewSceneName) + "]不存在");
        return false;
    }
    // A file that turns out broken while it loads: the caller has moved on (often behind a black fade),
    // so staying would leave the player nowhere.
    load->completed = [name = std::string(NewSceneName)](hm::Scene* loaded) {
        // name is an owned copy, because the view given to Go may no longer be valid when the load
        // ends. A null scene signals the failure.
        if (!loaded) goSafeScene(name);
    };
    // Reached once the load is accepted, not once the scene is in; true promises no more than
    // that.
    hm::log::info("進入了新的場景[" + std::string(NewSceneName) + "]");
    return true;
}

void scene::Restart() {
    hm::log::info("重載入場景");
    // Reloads by name, so the active scene must be in the build list; otherwise Go warns and the
    // scene stays as it is.
    Go(Name());
}

void scene::GoFirstScene() {
    hm::SceneManager* manager = hm::SceneManager::main();
    if (!manager || manager->buildList().empty()) {
        hm::log::error("沒有第一個場景可以進入");
        return;
    }
    // The front of the build list counts as the start scene, which goSafeScene also relies on for
    // its fallback.
    Go(manager->buildList().front());
}

hm::GameObject* scene::Add(const hm::GameObject& Mother) {
    return hm::World::current().instantiate(Mother);
}

hm::GameObject* scene::AddUnder(hm::GameObject& Parent) {
    return &hm::World::current().createObject("GameObject", &Parent);
}

hm::GameObject* scene::AddUnder(const hm::GameObject& Mother, hm::GameObject& Parent) {
    return hm::World::current().instantiate(Mother, &Parent);
}

hm::GameObject* scene::AddUnder(const hm::GameObject& Mother, std::string_view ParentName) {
    hm::GameObject* parent = Get(ParentName);
    // Get has already warned about a missing parent, and no copy is made in that case.
    return parent ? AddUnder(Mother, *parent) : nullptr;
}

hm::GameObject& scene::Create(std::string Name) {
    return hm::World::current().createObject(std::move(Name));
}

hm::GameObject* scene::GetOrNull(std::string_view Name) {
    hm::World* world = hm::World::currentOrNull();
    return world ? world->find(Name) : nullptr;
}

hm::GameObject* scene::Get(std::string_view Name) {
    hm::GameObject* found = GetOrNull(Name);
    if (!found) hm::log::warning("找不到[" + std::string(Name) + "]，所以傳回null。");
    return found;
}

bool scene::Contains(std::string_view Name) {
    return GetOrNull(Name) != nullptr;
}

hm::GameObject* scene::Keep(std::string_view Name) {
    hm::GameObject* found = GetOrNull(Name);
    // An existing object is matched by world lookup first; when that finds nothing, Name is
    // treated as a path, so "A/B" can create two objects.
    return found ? found : CreateOrKeep(Name);
}

// Walks the path piece by piece, reusing what exists and creating the rest. For "UI/Panel/Title"
// with just UI present, Panel is made under UI and Title under Panel, and Title is returned.
hm::GameObject* scene::CreateOrKeep(std::string_view Path) {
    hm::World& world = hm::World::current();
    hm::GameObject* current = nullptr;
    size_t start = 0;
    // start equals the size after a trailing slash, as in "A/"; substr allows that and gives an
    // empty piece, so A is returned.
    while (start <= Path.size()) {
        size_t slash = Path.find('/', start);
        std::string_view piece =
            Path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty pieces are skipped, so "A//B" means the same as "A/B". A path without a named
        // piece creates nothing and returns null.
        if (!piece.empty()) {
            hm::GameObject* next = nullptr;
            if (!current) {
                // The first piece must match an object without a parent, in a loaded scene or the
                // persistent one. A child of the same name elsewhere doesn't count.
                for (hm::GameObject* object : GetAll()) {
                    if (!object->parent() && object->name() == piece) {
                        next = object;
                        break;
                    }
                }
            } else {
                for (hm::GameObject* child : current->children()) {
                    // A destroyed child can still be listed, and building under it would lose the
                    // new objects with it.
                    if (child->alive() && child->name() == piece) {
                        next = child;
                        break;
                    }
                }
            }
            // For the first piece current is still null, so a missing one is created without a
            // parent.
            current = next ? next : &world.createObject(std::string(piece), current);
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return current;
}

namespace {
void collectTree(hm::GameObject& object, std::vector<hm::GameObject*>& out) {
    // A dead object is left out together with its whole subtree. Inactive objects are kept, and
    // parents come before their children.
    if (!object.alive()) return;
    out.push_back(&object);
    for (hm::GameObject* child : object.children()) collectTree(*child, out);
}
}  // namespace

std::vector<hm::GameObject*> scene::GetAll() {
    std::vector<hm::GameObject*> out;
    hm::World* world = hm::World::currentOrNull();
    if (!world) return out;
    std::vector<hm::Scene*> scenes = world->loadedScenes();
    // Added last, so a search that takes the first match prefers a loaded scene's object to a
    // persistent one of the same name.
    scenes.push_back(&world->persistentScene());
    for (hm::Scene* s : scenes) {
        for (hm::GameObject* root : s->roots()) collectTree(*root, out);
    }
    return out;
}

void scene::Remove(std::string_view Name) {
    // Uses the quiet lookup, so removing a name that isn't there gives no warning.
    Remove(GetOrNull(Name));
}

void scene::Remove(hm::GameObject* Obj) {
    // Null and already destroyed objects are ignored, so a repeated call does no harm.
    if (Obj && Obj->alive()) Obj->world().destroy(Obj);
}

void scene::RemoveAll(const std::vector<std::string>& Namez) {
    for (const std::string& name : Namez) Remove(name);
}

}  // namespace game
