#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera_view.h"
#include "engine/render/texture.h"

namespace hm::render {

enum class ClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

// Draws the layers in its culling mask into its viewport rectangle of the screen, or of its target
// texture. Cameras draw in order of depth, lowest first.
class Camera : public Behaviour {
    HM_TYPE(Camera)

    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture;
    // Pixel-perfect: the reference resolution is scaled by the largest whole number that fits the
    // viewport and centred in it (letterboxed), the orthographic size shows exactly its height, and the
    // position snaps to whole sprite pixels.
    bool pixelPerfect = false;
    glm::vec2 referenceResolution{320.0f, 180.0f};
    float pixelsPerUnit = 32.0f;

    // The current world's enabled camera tagged "MainCamera", else its first enabled camera, else none.
    static Camera* main();

    CameraSettings settings() const;
    glm::ivec2 targetSize() const;
    CameraView view() const;
    glm::ivec4 pixelRect() const { return view().pixelRect; }
    float aspect() const;
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    glm::vec3 worldToScreenPoint(glm::vec3 world) const { return worldToScreen(view(), world); }
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const { return screenToWorld(view(), screen); }
    // A world point as fractions of this camera's own viewport (0..1 inside it, from its bottom-left
    // corner), z the distance in front: in split screen, where in this player's view a thing is.
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Camera>& t);
};

}  // namespace hm::render

namespace hm {

// A camera's target texture in scene files: {"width": 320, "height": 180}.
template <>
struct FieldCodec<std::shared_ptr<render::RenderTexture>> {
    static bool read(const Json& j, std::shared_ptr<render::RenderTexture>& out, const RefResolver&,
                     std::string& error);
};

}  // namespace hm
