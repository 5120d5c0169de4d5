#pragma once
#include <array>
#include <glm/glm.hpp>

namespace hm::render {

struct CameraSettings {
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the visible height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height of the target, 0..1
};

// Where a camera draws and how it projects, for one target size. Screen pixels have their origin at the
// bottom-left corner of the target; screen z is the distance in front of the camera.
struct CameraView {
    glm::ivec4 pixelRect{0};  // x, y, width, height
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

// The viewport rectangle with both corners clamped into 0..1.
glm::vec4 clampViewport(glm::vec4 rect);
// The camera looks along its transform's forward (+z), with its up along the transform's up.
CameraView computeCameraView(const CameraSettings& settings, glm::vec3 position, glm::quat rotation,
                             glm::ivec2 targetSize);
glm::vec3 worldToScreen(const CameraView& view, glm::vec3 world);

// The six planes bounding what a view-projection shows (normals inward), for culling.
struct ViewVolume {
    std::array<glm::vec4, 6> planes;
};
ViewVolume viewVolume(const glm::mat4& viewProjection);
// False only when the box lies wholly outside one plane of the volume (it cannot be seen).
bool mayBeVisible(const ViewVolume& volume, glm::vec3 min, glm::vec3 max);
glm::vec3 screenToWorld(const CameraView& view, glm::vec3 screen);

}  // namespace hm::render
