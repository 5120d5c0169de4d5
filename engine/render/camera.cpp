/*
 * Holds a camera's scene settings and turns them, with its transform and target size, into the
 * view used for drawing and for converting points. Each query computes the view afresh: settings()
 * applies the pixel-perfect letterbox, view() snaps the position, and computeCameraView() builds
 * the matrices. Enabling and disabling keep the registry up to date, which main() searches. The
 * codec at the end creates target textures from scene data.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/registry.h"
#include "engine/render/screen.h"

namespace hm::render {

HM_REGISTER(Camera, "Camera")

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("viewportRect", &Camera::viewportRect);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("depth", &Camera::depth);
    t.field("targetTexture", &Camera::targetTexture);
    t.field("pixelPerfect", &Camera::pixelPerfect);
    t.field("referenceResolution", &Camera::referenceResolution);
    t.field("pixelsPerUnit", &Camera::pixelsPerUnit);
}

Camera* Camera::main() {
    // Pruning comes first because the loop below uses each handle without a null test.
    Registry<Camera>::prune();
    Camera* first = nullptr;
    World* world = World::currentOrNull();
    for (auto& handle : Registry<Camera>::all()) {
        Camera* camera = handle.get();
        if (&camera->world() != world) continue;
        if (camera->gameObject().compareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

CameraSettings Camera::settings() const {
    CameraSettings s{orthographic, orthographicSize, fieldOfView, nearClip, farClip, viewportRect};
    if (!pixelPerfect || referenceResolution.x < 1 || referenceResolution.y < 1 || pixelsPerUnit <= 0)
        return s;
    glm::vec2 target = targetSize();
    glm::vec4 area = clampViewport(viewportRect);
    glm::vec2 room(area.z * target.x, area.w * target.y);
    // The scale never drops below 1. A 1366x768 room with a 320x180 reference gives floor(4.27) =
    // 4, so 1280x720 is shown with margins of 43 and 24. A room smaller than the reference crops
    // the picture instead of shrinking it.
    float scale =
        std::max(1.0f, std::floor(std::min(room.x / referenceResolution.x, room.y / referenceResolution.y)));
    glm::vec2 shown = glm::min(referenceResolution * scale, room);
    glm::vec2 margin = (room - shown) * 0.5f;
    s.orthographic = true;
    // Dividing by the scale returns to reference pixels: 720 / 4 / 32 * 0.5 = 2.8125 units, half
    // the visible height.
    s.orthographicSize = shown.y / scale / pixelsPerUnit * 0.5f;
    s.viewportRect = {area.x + margin.x / target.x, area.y + margin.y / target.y, shown.x / target.x,
                      shown.y / target.y};
    return s;
}

glm::ivec2 Camera::targetSize() const {
    return targetTexture ? glm::ivec2(targetTexture->width, targetTexture->height) : screenSize();
}

CameraView Camera::view() const {
    const Transform& t = transform();
    glm::vec3 position = t.position();
    if (pixelPerfect && pixelsPerUnit > 0) {
        // At 32 pixels per unit, x = 1.02 becomes 33 / 32 = 1.03125. Depth is not snapped.
        position.x = std::round(position.x * pixelsPerUnit) / pixelsPerUnit;
        position.y = std::round(position.y * pixelsPerUnit) / pixelsPerUnit;
    }
    return computeCameraView(settings(), position, t.rotation(), targetSize());
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    CameraView v = view();
    glm::vec3 screen = worldToScreen(v, world);
    // An empty viewport counts as one pixel here, which avoids a division by zero.
    glm::vec2 size = glm::max(glm::vec2(v.pixelRect.z, v.pixelRect.w), glm::vec2(1.0f));
    return {(screen.x - v.pixelRect.x) / size.x, (screen.y - v.pixelRect.y) / size.y, screen.z};
}

float Camera::aspect() const {
    glm::ivec4 r = pixelRect();
    return r.w > 0 ? static_cast<float>(r.z) / r.w : 1.0f;
}

void Camera::onEnable() {
    Registry<Camera>::add(this);
}
void Camera::onDisable() {
    Registry<Camera>::remove(this);
}

}  // namespace hm::render

namespace hm {

bool FieldCodec<std::shared_ptr<render::RenderTexture>>::read(const Json& j,
                                                              std::shared_ptr<render::RenderTexture>& out,
                                                              const RefResolver&, std::string& error) {
    if (j.is_null()) return out = nullptr, true;
    // A missing key reads as null and fails the integer test, as does 320.0. On every error path
    // the previous texture stays in place.
    if (!j.is_object() || !j.value("width", Json()).is_number_integer() ||
        !j.value("height", Json()).is_number_integer()) {
        return error = "expected {\"width\": w, \"height\": h}", false;
    }
    int w = j["width"].get<int>(), h = j["height"].get<int>();
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return error = "render texture size out of 1..8192", false;
    out = std::make_shared<render::RenderTexture>(w, h);
    return true;
}

}  // namespace hm
