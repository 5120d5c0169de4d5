/*
 * Gathers the persistent objects once at start and then drives them every frame. The list joins
 * those found in the world with those in GameManagerState's cross-scene list, which is also purged
 * of dead handles on the way. Objects that appear after start are not added here.
 */
#include "game/level/qiv_start_handle.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/messages.h"
#include "game/level/game_manager_state.h"

namespace game {

HM_REGISTER(QIVStartHandle, "QIVStartHandle")

void QIVStartHandle::reflect(hm::TypeBuilder<QIVStartHandle>&) {}

void QIVStartHandle::start() {
    ForeverSceneObjectz.clear();
    for (ForeverSceneObject* forever : world().findObjectsOfType<ForeverSceneObject>(true)) {
        ForeverSceneObjectz.emplace_back(forever);
    }
    auto& carried = GameManagerState::CrossSceneObjectz;
    for (size_t i = 0; i < carried.size();) {
        hm::GameObject* object = carried[i].get();
        if (!object) {
            // The index stays put after an erase, because the next element has moved into this
            // slot.
            carried.erase(carried.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (auto* forever = object->getComponent<ForeverSceneObject>()) {
            hm::Handle<ForeverSceneObject> handle(forever);
            // The world search may already have found a carried object, and a second entry would
            // run its calls twice.
            if (std::find(ForeverSceneObjectz.begin(), ForeverSceneObjectz.end(), handle) == ForeverSceneObjectz.end())
                ForeverSceneObjectz.push_back(handle);
        }
        ++i;
    }
    hm::log::info(std::to_string(ForeverSceneObjectz.size()) + "個永久物件(FGO)");
    // The stored state is applied directly: an inactive object receives no named messages.
    const auto snapshot = ForeverSceneObjectz;
    // The loop runs over a copy so that these calls may change the member list. The handle is
    // looked up again before QIVStart in case QIVUpdate destroyed the object.
    for (const auto& entry : snapshot) {
        if (ForeverSceneObject* forever = entry.get()) forever->QIVUpdate();
        if (ForeverSceneObject* forever = entry.get()) forever->QIVStart();
    }
}

void QIVStartHandle::update() {
    for (const auto& entry : ForeverSceneObjectz) {
        if (ForeverSceneObject* forever = entry.get()) forever->QIVUpdate();
    }
}

}  // namespace game
