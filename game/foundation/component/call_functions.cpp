/*
 * Registers methods that destroy or switch the behaviour's own scene object, so they can be called
 * by name, along with a plain list of object handles.
 */
#include "game/foundation/component/call_functions.h"

namespace game {

HM_REGISTER(CallFunctions, "CallFunctions")
HM_REGISTER(SceneObjectContainer, "SceneObjectContainer")

void CallFunctions::reflect(hm::TypeBuilder<CallFunctions>& t) {
    // These strings are the registered names, so renaming a C++ method should leave its string
    // alone wherever scene data refers to it.
    t.method("DestroySceneObject", &CallFunctions::DestroySceneObject)
        .method("SetActiveFalse", &CallFunctions::SetActiveFalse)
        .method("SetActiveTrue", &CallFunctions::SetActiveTrue);
}

void CallFunctions::DestroySceneObject() {
    world().destroy(&gameObject());
}
void CallFunctions::SetActiveFalse() {
    gameObject().setActive(false);
}
void CallFunctions::SetActiveTrue() {
    gameObject().setActive(true);
}

void SceneObjectContainer::reflect(hm::TypeBuilder<SceneObjectContainer>& t) {
    t.field("SceneObjectz", &SceneObjectContainer::SceneObjectz);
}

}  // namespace game
