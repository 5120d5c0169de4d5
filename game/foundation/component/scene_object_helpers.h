#pragma once
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

struct SceneObjectController {
    // Touches the active flag only when it differs, so no enable or disable calls run needlessly.
    static void CheckSetActive(hm::GameObject* GO, bool Open) {
        if (GO && GO->activeSelf() != Open) GO->setActive(Open);
    }
};

struct SceneObjectExtensions {
    // A reference that is held but whose scene object has been destroyed.
    static bool IsDestroyed(const hm::Handle<hm::GameObject>& object) { return !object.isNone() && !object; }
};

}  // namespace game
