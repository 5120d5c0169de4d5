#include "app/game_loop.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"

namespace app {
namespace {

constexpr double kHeadlessDelta = 1.0 / 60.0;
constexpr int kDemoFrames = 600;

bool loadFirstScene(hm::SceneManager& scenes, const GameOptions& options) {
    if (!scenes.loadBuildList()) return false;
    hm::Scene* scene = options.scene.empty() ? scenes.load(0) : scenes.load(options.scene);
    return scene != nullptr;
}

int runHeadless(const GameOptions& options) {
    hm::ManualClock clock;
    hm::World world(&clock);
    auto& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
    if (!loadFirstScene(scenes, options)) return 1;
    int frames = options.frames < 0 ? kDemoFrames : options.frames;
    for (int i = 0; i < frames; ++i) {
        clock.advance(kHeadlessDelta);
        world.tick();
    }
    world.applicationQuit();
    hm::log::info("Headless run ended after " + std::to_string(frames) + " frames");
    return 0;
}

int runWindowed(const GameOptions& options) {
    auto window = hm::Window::open();
    if (!window) return 1;
    hm::World world;
    auto& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
    window->addListener([&world](const SDL_Event& event) {
        if (event.type != SDL_WINDOWEVENT) return;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.applicationFocus(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.applicationFocus(false);
    });
    if (!loadFirstScene(scenes, options)) return 1;
    for (int frame = 0; !window->quitRequested() && (options.frames < 0 || frame < options.frames); ++frame) {
        window->pollEvents();
        glm::ivec2 size = window->size();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.04f, 0.05f, 0.09f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.tick();
        window->swap();
    }
    world.applicationQuit();
    return 0;
}

}  // namespace

int runGame(const GameOptions& options) {
    if (!options.assetsDir.empty()) hm::Assets::setMainRoot(options.assetsDir);
    return options.headless ? runHeadless(options) : runWindowed(options);
}

}  // namespace app
