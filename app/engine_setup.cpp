/*
 * Fills a world with the engine's systems and gives the save system its screenshot and screen size
 * functions. The window decides the renderer: a null one gets the null renderer, so the same game
 * can run without a display. Sound is chosen separately by silentAudio, since a headless run may
 * still own an off-screen window.
 */
#include "app/engine_setup.h"

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "game/persistence/saving/SaveSystem.h"

namespace app {

void installSystems(hm::World& world, hm::Window* window, bool silentAudio) {
    auto& input = world.addSystem<hm::input::Input>();
    world.addSystem<hm::SceneManager>(world, hm::Assets::main());
    world.addSystem<hm::PhysicsWorld>();
    world.addSystem<hm::anim::AnimationSystem>();
    auto& audio =
        world.addSystem<hm::audio::AudioSystem>(silentAudio ? hm::audio::Output::Loopback : hm::audio::Output::Device);
    audio.setCapture(false);  // nobody listens to a headless run's mix; keeping it would grow without end
    if (window) {
        input.setScreenSize(window->pictureSize());
        hm::render::install(world, *window, hm::Assets::main());
    } else {
        hm::render::installNull(world);
    }
    hm::ui::install(world, window);
}

}  // namespace app

namespace app {

void connectGameServices() {
    auto& hooks = game::SaveSystem::hooks();
    hooks.captureScreen = [](const std::filesystem::path& png, std::function<void(bool)> done) {
        // The renderer's callback also carries a string, which the save system's does not take, so
        // only the success flag is passed on. The callback is moved into the inner lambda, which
        // keeps it alive for as long as the renderer holds the request.
        hm::render::requestScreenshot(png.string(), [done = std::move(done)](bool ok, const std::string&) { done(ok); });
    };
    hooks.screenSize = [] {
        glm::ivec2 size = hm::render::screenSize();
        return std::pair<int, int>(size.x, size.y);
    };
}

}  // namespace app
