/*
 * Does the camera mathematics without touching any camera object. computeCameraView() turns
 * settings and placement into a pixel rectangle and matrices, which the two point conversions then
 * use in opposite directions. Screen points carry the distance in front of the camera as z, so a
 * converted point can be converted back. The last two functions take planes from a matrix and test
 * boxes against them for culling.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hm::render {

glm::vec4 clampViewport(glm::vec4 rect) {
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Edges are clamped, not the size: x = -0.25 with width 0.5 leaves 0 to 0.25.
    float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

CameraView computeCameraView(const CameraSettings& s, glm::vec3 position, glm::quat rotation,
                             glm::ivec2 target) {
    CameraView v;
    glm::vec4 r = clampViewport(s.viewportRect);
    // Rounding edges instead of sizes lets neighbouring viewports meet without a gap: halves of
    // 1365 pixels become 0 to 683 and 683 to 1365.
    int x0 = static_cast<int>(std::lround(r.x * target.x)),
        y0 = static_cast<int>(std::lround(r.y * target.y));
    int x1 = static_cast<int>(std::lround((r.x + r.z) * target.x));
    int y1 = static_cast<int>(std::lround((r.y + r.w) * target.y));
    v.pixelRect = {x0, y0, x1 - x0, y1 - y0};
    float aspect = v.pixelRect.w > 0 ? static_cast<float>(v.pixelRect.z) / v.pixelRect.w : 1.0f;
    float nearClip = std::max(1e-4f, s.nearClip), farClip = std::max(nearClip + 1e-3f, s.farClip);

    v.position = position;
    v.forward = rotation * glm::vec3(0, 0, 1);
    // GL's eye space looks down -z; ours looks down +z, so mirror z after undoing the camera's placement.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    if (s.orthographic) {
        float h = s.orthographicSize, w = h * aspect;
        v.projection = glm::ortho(-w, w, -h, h, nearClip, farClip);
    } else {
        float fov = glm::radians(std::clamp(s.fieldOfView, 1e-3f, 179.0f));
        v.projection = glm::perspective(fov, aspect, nearClip, farClip);
    }
    v.viewProjection = v.projection * v.view;
    return v;
}

glm::vec3 worldToScreen(const CameraView& v, glm::vec3 world) {
    glm::vec4 eye = v.view * glm::vec4(world, 1.0f);
    glm::vec4 clip = v.projection * eye;
    // In perspective, w is the distance in front, so a point level with the camera has no finite
    // position and is left undivided.
    glm::vec2 ndc = std::abs(clip.w) > 1e-12f ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    return {v.pixelRect.x + (ndc.x * 0.5f + 0.5f) * v.pixelRect.z,
            v.pixelRect.y + (ndc.y * 0.5f + 0.5f) * v.pixelRect.w, -eye.z};
}

glm::vec3 screenToWorld(const CameraView& v, glm::vec3 screen) {
    glm::vec2 ndc{v.pixelRect.z > 0 ? (screen.x - v.pixelRect.x) / v.pixelRect.z * 2.0f - 1.0f : 0.0f,
                  v.pixelRect.w > 0 ? (screen.y - v.pixelRect.y) / v.pixelRect.w * 2.0f - 1.0f : 0.0f};
    // Un-project a point at this depth: for either projection, eye x and y scale with clip w.
    glm::mat4 inverseProjection = glm::inverse(v.projection);
    // The probe supplies clip z and w for the requested depth. In perspective w equals that depth,
    // so at depth 5 an ndc.x of 0.5 becomes clip x 2.5; in orthographic w is 1.
    glm::vec4 probe = v.projection * glm::vec4(0, 0, -screen.z, 1);
    float w = probe.w;
    glm::vec4 clip(ndc.x * w, ndc.y * w, probe.z, w);
    glm::vec4 eye = inverseProjection * clip;
    eye.z = -screen.z;
    eye.w = 1.0f;
    return glm::vec3(glm::inverse(v.view) * eye);
}

ViewVolume viewVolume(const glm::mat4& m) {
    // glm stores columns first, so a row takes one element from each column.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    // A point is shown when -w <= x, y, z <= w in clip space.
    return {{w + x, w - x, w + y, w - y, w + z, w - z}};
}

bool mayBeVisible(const ViewVolume& volume, glm::vec3 min, glm::vec3 max) {
    for (const glm::vec4& p : volume.planes) {
        // The box corner farthest along the plane's normal.
        glm::vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
        // If even this corner is behind one plane, the whole box is. A box outside near a corner
        // of the volume can still pass all the planes, so true means only "perhaps".
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace hm::render
