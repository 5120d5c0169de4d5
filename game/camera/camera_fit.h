#pragma once
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace game {

// The share of the screen's width a 16:9 picture takes on a screen of this aspect, and its left edge
// (centred); never wider than the screen.
struct FitWidth {
    float width = 1;
    float x = 0;
};
FitWidth fitWidth(float aspect);

// Pillarboxes its camera to 16:9 on wide screens: whenever the screen size changes, the viewport takes
// fitWidth's width and x and keeps its y and height. The bars stay black: the screen is cleared to
// opaque black before any camera draws.
class CameraFit : public hm::Behaviour {
    HM_TYPE(CameraFit)
    static void reflect(hm::TypeBuilder<CameraFit>& t);

    int ScreenSizeX = 0, ScreenSizeY = 0;
    hm::Handle<hm::render::Camera> camera;

    void start() override;
    void update() override;

  private:
    void adapt();
};

}  // namespace game
