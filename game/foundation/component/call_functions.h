#pragma once
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace game {

// Methods for animation events and buttons that act on the behaviour's own scene object.
class CallFunctions : public hm::Behaviour {
    HM_TYPE(CallFunctions)
    static void reflect(hm::TypeBuilder<CallFunctions>& t);

    void DestroySceneObject();
    void SetActiveFalse();
    void SetActiveTrue();
};

// A list of scene objects that other systems (the flow language) read.
class SceneObjectContainer : public hm::Behaviour {
    HM_TYPE(SceneObjectContainer)
    static void reflect(hm::TypeBuilder<SceneObjectContainer>& t);

    std::vector<hm::Handle<hm::GameObject>> SceneObjectz;
};

}  // namespace game
