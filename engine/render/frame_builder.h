#pragma once
#include <vector>

#include "engine/render/device.h"

namespace hm {
class World;
}

namespace hm::render {

class Camera;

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

// Turns a world's cameras, sprites, lights and effects into draw passes. Keeps its buffers between
// frames so a steady scene allocates nothing per frame.
class FrameBuilder {
  public:
    void renderFrame(World& world, RenderDevice& device, glm::ivec2 screenSize,
                     const std::vector<OverlaySource*>& overlays);
    // The enabled cameras of this world in drawing order (depth, then creation).
    static std::vector<Camera*> camerasInOrder(World& world);
    void buildCameraPass(World& world, Camera& camera, DrawPass& pass);

  private:
    struct Item {
        int sortingLayer;
        int order;
        float distance;
        uint32_t sequence;
        const void* renderer;
    };
    void collectLights(World& world, const Camera& camera, DrawPass& pass);

    DrawPass pass_;
    std::vector<Item> items_;
};

}  // namespace hm::render
