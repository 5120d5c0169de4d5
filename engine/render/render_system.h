#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/device.h"
#include "engine/render/frame_builder.h"

namespace hm {
class Window;
class World;
class Assets;
}  // namespace hm

namespace hm::render {

// Draws the world's cameras and overlays once per frame, presents, and takes screenshots.
class RenderSystem final : public EngineSystem {
  public:
    // With a window, the screen follows the window's picture (its size, or the letterboxed picture in
    // it); without one it keeps setScreenSize's.
    RenderSystem(std::unique_ptr<RenderDevice> device, Window* window);
    ~RenderSystem() override;

    void render(World& world) override;
    void endFrame(World& world) override;

    RenderDevice& device() { return *device_; }
    void setScreenSize(glm::ivec2 size);

    // The screen is read on the main thread once this frame is drawn and written as PNG on a worker;
    // `done` runs on the main thread at a later frame end (in a deterministic world: at the end of the
    // frame it was captured in; or in finishScreenshots) with success and path.
    using ScreenshotDone = std::function<void(bool ok, const std::string& path)>;
    void requestScreenshot(std::string path, ScreenshotDone done = {});
    // Captures what is still waiting from the last drawn frame, waits for every screenshot in progress
    // and reports each; for the end of a headless run.
    void finishScreenshots();
    size_t screenshotsInProgress() const { return requested_.size() + writing_.size(); }

    void addOverlay(OverlaySource* overlay);
    void removeOverlay(OverlaySource* overlay);

  private:
    struct Request {
        std::string path;
        ScreenshotDone done;
    };
    struct Writing {
        std::string path;
        ScreenshotDone done;
        std::future<bool> result;
    };
    void captureRequested();
    void reportFinished(bool wait);

    std::unique_ptr<RenderDevice> device_;
    Window* window_;
    FrameBuilder builder_;
    std::vector<OverlaySource*> overlays_;
    std::vector<Request> requested_;
    std::vector<Writing> writing_;
    bool drawn_ = false;
    bool anyFrame_ = false;
};

// Adds the render system with the GL device in the window's context (custom shaders from `assets`).
RenderSystem& install(World& world, Window& window, Assets& assets);
// Adds the render system with a device that only records, for tests.
RenderSystem& installNull(World& world, glm::ivec2 screenSize = {1280, 720});
// The render system of the current world, or none.
RenderSystem* renderSystem();

// Shorthand for the current world's render system; reports failure at once when there is none.
void requestScreenshot(std::string path, RenderSystem::ScreenshotDone done = {});

}  // namespace hm::render
