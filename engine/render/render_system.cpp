#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_device.h"
#include "engine/render/null_device.h"
#include "engine/render/screen.h"
#include "engine/window/window.h"

namespace hm::render {

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device, Window* window)
    : device_(std::move(device)), window_(window) {}

RenderSystem::~RenderSystem() {
    // Files still being written are finished, but nobody is told: the world that asked is going away.
    for (Writing& w : writing_) {
        if (!w.result.get()) log::error("render: screenshot \"" + w.path + "\" could not be written");
    }
}

void RenderSystem::setScreenSize(glm::ivec2 size) {
    render::setScreenSize(size);
}

void RenderSystem::render(World& world) {
    // With a letterbox the game's screen is the picture, not the whole window.
    if (window_) render::setScreenSize(window_->pictureSize());
    builder_.renderFrame(world, *device_, screenSize(), overlays_);
    drawn_ = true;
    anyFrame_ = true;
}

void RenderSystem::endFrame(World& world) {
    // End-of-frame routines have run, so a capture asked for there still sees this frame.
    if (drawn_) captureRequested();
    if (drawn_) device_->present();
    drawn_ = false;
    // A deterministic world hears about a written file on the frame it was captured, every run alike.
    reportFinished(world.deterministic());
}

void RenderSystem::requestScreenshot(std::string path, ScreenshotDone done) {
    requested_.push_back({std::move(path), std::move(done)});
}

void RenderSystem::captureRequested() {
    if (requested_.empty()) return;
    auto image = device_->readScreen();
    for (Request& r : requested_) {
        if (!image) {
            log::error("render: screenshot \"" + r.path + "\" failed: this device keeps no pixels");
            if (r.done) r.done(false, r.path);
            continue;
        }
        // Each worker gets its own copy: encoding must not race the next capture.
        writing_.push_back(
            {r.path, std::move(r.done),
             std::async(std::launch::async, [img = *image, path = r.path] { return writePng(path, img); })});
    }
    requested_.clear();
}

void RenderSystem::reportFinished(bool wait) {
    for (size_t i = 0; i < writing_.size();) {
        Writing& w = writing_[i];
        if (!wait && w.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        bool ok = w.result.get();
        if (!ok) log::error("render: screenshot \"" + w.path + "\" could not be written");
        auto done = std::move(w.done);
        std::string path = std::move(w.path);
        writing_.erase(writing_.begin() + static_cast<std::ptrdiff_t>(i));
        if (done) done(ok, path);
    }
}

void RenderSystem::finishScreenshots() {
    // The last drawn frame stays in the device's screen image until the next one begins.
    if (!requested_.empty() && anyFrame_) captureRequested();
    for (Request& r : requested_) {
        log::warning("render: screenshot \"" + r.path + "\" dropped: no frame has been drawn");
        if (r.done) r.done(false, r.path);
    }
    requested_.clear();
    reportFinished(true);
}

void RenderSystem::addOverlay(OverlaySource* overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void RenderSystem::removeOverlay(OverlaySource* overlay) {
    std::erase(overlays_, overlay);
}

RenderSystem& install(World& world, Window& window, Assets& assets) {
    return world.addSystem<RenderSystem>(std::make_unique<GLDevice>(window, assets), &window);
}

RenderSystem& installNull(World& world, glm::ivec2 size) {
    render::setScreenSize(size);
    return world.addSystem<RenderSystem>(std::make_unique<NullDevice>(), nullptr);
}

RenderSystem* renderSystem() {
    World* world = World::currentOrNull();
    return world ? world->system<RenderSystem>() : nullptr;
}

void requestScreenshot(std::string path, RenderSystem::ScreenshotDone done) {
    if (RenderSystem* system = renderSystem())
        return system->requestScreenshot(std::move(path), std::move(done));
    log::error("render: screenshot \"" + path + "\" failed: nothing renders in this world");
    if (done) done(false, path);
}

}  // namespace hm::render
