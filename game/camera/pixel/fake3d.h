#pragma once
#include <glm/glm.hpp>

#include "engine/core/type_registry.h"

namespace game {

// Depth by parallax: every frame step each faked axis stands away from where it was enabled by `w`
// times its distance from the main camera on that axis (a negative w draws it along with the camera).
// The main camera is the game system's, else the scene's. Disabling returns it to where it was enabled.
class Fake3D : public hm::Behaviour {
    HM_TYPE(Fake3D)
    static void reflect(hm::TypeBuilder<Fake3D>& t);

    glm::vec3 originPosition{0.0f};
    float w = 0.1f;
    bool xFake = true, yFake = false, zFake = false;

    // The position for a camera at `camera`.
    glm::vec3 fakedPosition(glm::vec3 camera) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace game
