#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Keeps an interface element over a world object as seen by its canvas's camera (the camera the
// canvas is bound to, else the main camera): the element's pivot goes where the object, raised by
// `worldOffset`, falls inside that camera's own view, so in split screen a hint stays over its player
// in that player's half. Placed whenever it is enabled and after every frame step.
class FollowInView : public hm::Behaviour {
    HM_TYPE(FollowInView)
    static void reflect(hm::TypeBuilder<FollowInView>& t);

    hm::Handle<hm::GameObject> target;
    glm::vec3 worldOffset{0.0f};

    void onEnable() override { place(); }
    void lateUpdate() override { place(); }
    void place();
};

}  // namespace game
