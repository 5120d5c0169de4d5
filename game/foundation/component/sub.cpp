/*
 * Looks a name up in the current world; having no world counts as a miss, logged and answered with
 * null.
 */
#include "game/foundation/component/sub.h"

namespace game::detail {

hm::GameObject* findSceneObject(std::string_view name) {
    hm::World* world = hm::World::currentOrNull();
    hm::GameObject* object = world ? world->find(name) : nullptr;
    if (!object) hm::log::info("找不到[" + std::string(name) + "]，所以傳回null。");
    return object;
}

}  // namespace game::detail
