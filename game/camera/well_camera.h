#pragma once

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace game {

class CameraMove;
class PlayerControl;

// The field of view that keeps a perspective camera's framing on a screen narrower than 16:9: widened in
// proportion, else the original.
float wellFieldOfView(float aspect, float originFoV);

// Keeps its perspective camera's framing on narrow screens (wellFieldOfView), every frame step.
class WellCamera : public hm::Behaviour {
    HM_TYPE(WellCamera)
    static void reflect(hm::TypeBuilder<WellCamera>& t);

    hm::Handle<hm::render::Camera> camera;
    float originFoV = 8;

    void setOriginFoV();
    static void trySetPlayerControlTarget(CameraMove* camera, PlayerControl* pc);
    static float nowAspect();

    void start() override;
    void update() override;

  private:
    hm::render::Camera* findCamera();
};

}  // namespace game
