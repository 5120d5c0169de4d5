#pragma once

namespace hm {

class World;

// An engine module that takes part in the frame loop (input, scene loading, physics, animation,
// rendering, audio). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of a frame, before any behaviour call: input snapshots, activation of background loads.
    virtual void beginFrame(World&) {}
    // After the fixed-step calls of one fixed step: step the physics world and deliver contact calls.
    virtual void fixedStep(World&, float /*fixedDelta*/) {}
    // After the late frame-step calls.
    virtual void animate(World&, float /*delta*/, float /*unscaledDelta*/) {}
    virtual void render(World&) {}
    // After the end-of-frame routines, before deferred destroys: screen capture completion and the like.
    virtual void endFrame(World&) {}
};

}  // namespace hm
