/*
 * Shifts an object against the camera's position to suggest depth. onEnable records the resting
 * place, and update works from that record and not from the current position, so shifts do not add
 * up. onDisable puts the object back, so the next onEnable does not record a shifted place.
 */
#include "game/camera/pixel/fake3d.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/level/game_system.h"

namespace game {

HM_REGISTER(Fake3D, "Fake3D")

void Fake3D::reflect(hm::TypeBuilder<Fake3D>& t) {
    t.field("w", &Fake3D::w).field("xFake", &Fake3D::xFake).field("yFake", &Fake3D::yFake).field("zFake", &Fake3D::zFake);
}

glm::vec3 Fake3D::fakedPosition(glm::vec3 c) const {
    glm::vec3 p = originPosition;
    const bool faked[3] = {xFake, yFake, zFake};
    for (int a = 0; a < 3; ++a) {
        // With origin 10, camera 4 and w 0.1, the axis goes to 10 + 6 * 0.1 = 10.6.
        if (faked[a]) p[a] = originPosition[a] + (originPosition[a] - c[a]) * w;
    }
    return p;
}

void Fake3D::onEnable() {
    originPosition = transform().position();
}

void Fake3D::onDisable() {
    transform().setPosition(originPosition);
}

void Fake3D::update() {
    GameSystem* system = GameSystem::active();
    hm::render::Camera* camera = system ? system->mainCamera.get() : nullptr;
    if (!camera) camera = hm::render::Camera::main();
    transform().setPosition(camera ? fakedPosition(camera->transform().position()) : originPosition);
}

}  // namespace game
