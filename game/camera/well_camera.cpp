/*
 * Recomputes the field of view from originFoV on each update, not from the camera's current value,
 * so the widening does not build up from step to step. The camera is looked up on the same object
 * when none is set.
 */
#include "game/camera/well_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "game/camera/camera_move.h"
#include "game/camera/camera_tuning.h"

namespace game {

HM_REGISTER(WellCamera, "WellCamera")

void WellCamera::reflect(hm::TypeBuilder<WellCamera>& t) {
    t.field("camera", &WellCamera::camera).field("originFoV", &WellCamera::originFoV);
    t.method("setOriginFoV", &WellCamera::setOriginFoV);
}

float wellFieldOfView(float aspect, float originFoV) {
    // Also keeps a zero aspect out of the division.
    if (aspect <= 0 || aspect >= camera_tuning::kFramedAspect) return originFoV;
    // Framed for 16:9, a 4:3 screen has ratio 1.33, so 8 becomes about 10.7.
    return camera_tuning::kFramedAspect / aspect * originFoV;
}

float WellCamera::nowAspect() {
    return CameraMove::nowAspect();
}

hm::render::Camera* WellCamera::findCamera() {
    // Tried again on each call until a camera is found.
    if (!camera) camera = hm::Handle<hm::render::Camera>(gameObject().getComponent<hm::render::Camera>());
    return camera.get();
}

// Undoes the widening; ViewManager calls it after turning the keeper off for a split.
void WellCamera::setOriginFoV() {
    if (hm::render::Camera* c = findCamera()) c->fieldOfView = originFoV;
}

void WellCamera::trySetPlayerControlTarget(CameraMove* camera, PlayerControl* pc) {
    if (camera) camera->SetPlayerControlTarget(pc);
}

void WellCamera::start() {
    findCamera();
}

void WellCamera::update() {
    if (hm::render::Camera* c = findCamera()) c->fieldOfView = wellFieldOfView(nowAspect(), originFoV);
}

}  // namespace game
