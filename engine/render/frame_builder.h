#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/device.h"

namespace hm {
class World;
}

namespace hm::render {

class Camera;
class SpriteRenderer;
struct Sprite;
struct ViewVolume;

// Something drawn over every camera in screen pixels (the interface canvases). The pass arrives reset,
// with a pixel projection over the whole screen.
class OverlaySource {
  public:
    virtual ~OverlaySource() = default;
    // Once a frame, before anything is drawn.
    virtual void prepare(World&) {}
    // Quads placed in the world, added to one camera's pass after its sprites (its projection, its
    // effects).
    virtual void buildWorldItems(World&, const Camera&, DrawPass&) {}
    // Drawn right after one camera inside its viewport; the pass arrives reset, aimed at the camera's
    // target and viewport, with a pixel projection over the viewport (origin at its bottom-left).
    virtual void buildCameraOverlay(World&, const Camera&, DrawPass&, glm::ivec2 /*viewportSize*/) {}
    virtual void buildOverlay(World& world, DrawPass& pass, glm::ivec2 screenSize) = 0;
};

// Turns a world's cameras, sprites, lights and effects into draw passes.
//
// Each sprite's world quad is worked out again only when its transform, sprite or flips changed, and
// is shared by every camera. A camera keeps only the sprites inside its view and culling mask, and
// keeps what it drew last frame in last frame's order: sprites still in view are checked to be in
// order, those that came into view are sorted alone and merged in. While a camera's view is the same,
// only the sprites that changed are tested against it, so sprites out of view cost it nothing. Every
// buffer lives on between frames, so a steady scene allocates nothing per frame.
class FrameBuilder {
  public:
    void renderFrame(World& world, RenderDevice& device, glm::ivec2 screenSize,
                     const std::vector<OverlaySource*>& overlays);
    // The enabled cameras of this world in drawing order (depth, then creation).
    static std::vector<Camera*> camerasInOrder(World& world);
    void buildCameraPass(World& world, Camera& camera, DrawPass& pass);

  private:
    // A sprite renderer of the registry, as drawn this frame (none: nothing to draw).
    struct SpriteQuad {
        const SpriteRenderer* renderer = nullptr;
        // What the quad was worked out from.
        uint64_t transformRevision = 0;
        const void* sprite = nullptr;
        bool flipX = false, flipY = false;
        uint64_t changedAt = 0;  // the gather that last changed it
        std::array<glm::vec3, 4> corners;
        glm::vec3 min{0.0f}, max{0.0f};
        glm::vec3 position{0.0f};
        glm::vec4 uv{0.0f};
        int layer = 0;
    };
    struct Item {
        int sortingLayer;
        int order;
        float distance;
        uint32_t sequence;  // the renderer's place in the registry, also its index in quads_
    };
    // A camera's sorted items of the last frame, valid while the registry holds the same renderers.
    struct CameraOrder {
        uint64_t cameraId = 0;
        uint64_t registryVersion = 0;
        uint64_t gather = 0;  // the gather it was built from
        uint64_t frame = 0;
        glm::mat4 viewProjection{0.0f};
        uint32_t cullingMask = 0;
        std::vector<Item> items;
    };
    struct LightCandidate {
        float score;
        LightData data;
    };

    static void placeSprite(const Sprite& sprite, bool flipX, bool flipY, const glm::mat4& m, SpriteQuad& q);
    void addMasks(World& world, const Camera& camera, const ViewVolume& volume, DrawPass& pass);
    void gatherSprites(World& world);
    void orderCameras(World& world, std::vector<Camera*>& out);
    void buildPass(World& world, Camera& camera, DrawPass& pass);
    void collectLights(World& world, const Camera& camera, DrawPass& pass);
    CameraOrder& orderFor(const Camera& camera);

    DrawPass pass_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteQuad> quads_;
    uint64_t quadsVersion_ = 0;
    uint64_t gathers_ = 0;
    std::vector<uint32_t> changed_;  // quads changed by the last gather
    std::vector<uint64_t> seenStamp_;
    uint64_t stamp_ = 0;
    uint64_t frame_ = 0;
    std::vector<CameraOrder> orders_;
    std::vector<Item> fresh_, merged_;
    std::vector<LightCandidate> lights_;
};

}  // namespace hm::render
