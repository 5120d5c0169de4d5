/*
 * Narrows the camera's viewport on screens wider than the framed aspect, and works it out again
 * only when the screen size differs from the one last applied.
 */
#include "game/camera/camera_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "game/camera/camera_tuning.h"

namespace game {

HM_REGISTER(CameraFit, "CameraFit")

void CameraFit::reflect(hm::TypeBuilder<CameraFit>& t) {
    t.field("camera", &CameraFit::camera);
}

FitWidth fitWidth(float aspect) {
    if (aspect <= 0) return {};
    // An aspect of 3.5555556 is twice the framed one, so width is 0.5 and x 0.25; at 4:3 the min
    // holds width at 1 and x at 0.
    float width = std::min(1.0f, 1.0f / (aspect / camera_tuning::kFramedAspect));
    return {width, (1 - width) / 2};
}

void CameraFit::start() {
    if (!camera) camera = hm::Handle<hm::render::Camera>(gameObject().getComponent<hm::render::Camera>());
    adapt();
}

void CameraFit::update() {
    adapt();
}

void CameraFit::adapt() {
    glm::ivec2 screen = hm::render::screenSize();
    if (screen.x == ScreenSizeX && screen.y == ScreenSizeY) return;
    hm::render::Camera* c = camera.get();
    // Leaving before the size is stored makes the next frame try again.
    if (!c || screen.y <= 0) return;
    FitWidth fit = fitWidth(static_cast<float>(screen.x) / screen.y);
    c->viewportRect.x = fit.x;
    c->viewportRect.z = fit.width;
    ScreenSizeX = screen.x;
    ScreenSizeY = screen.y;
}

}  // namespace game
