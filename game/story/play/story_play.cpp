/*
 * Builds a small world around one story runner and drives it frame by frame until a frame limit, a
 * closed window or the escape key ends it. The systems are added first, then the scene objects,
 * then the script starts and the loop ticks the world. Off screen, a manual clock replaces real
 * time so that a frame count fixes the story's time. The result is 1 when the window, the runner
 * or a requested screenshot fails, otherwise 0.
 */
#include "game/story/play/story_play.h"

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "game/foundation/base/GameTimer.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

namespace {
void addBackdrop(hm::World& world, const std::string& sprite) {
    hm::GameObject& object = world.createObject("Backdrop");
    // A negative order draws this canvas behind those left at zero or above.
    object.addComponent<hm::ui::Canvas>()->sortOrder = -10;
    hm::GameObject& picture = world.createObject("Picture", &object);
    auto* rect = picture.addComponent<hm::ui::UIRect>();
    // Anchors at opposite corners with no extra size stretch the picture over the whole canvas at
    // any window size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* image = picture.addComponent<hm::ui::UIImage>();
    image->sprite = hm::render::loadSprite(hm::Assets::main(), sprite);
    image->raycastTarget = false;
}
}  // namespace

int playStory(const StoryPlayOptions& options) {
    hm::WindowConfig config;
    config.title = "Hollowmere: " + options.scriptName;
    config.width = options.size.x;
    config.height = options.size.y;
    config.offscreen = options.offscreen;
    std::unique_ptr<hm::Window> window = hm::Window::open(config);
    if (!window) return 1;

    // Declared before the world, which keeps a pointer to it off screen, so that the clock is
    // destroyed after the world.
    hm::ManualClock manualClock;
    hm::World world(options.offscreen ? &manualClock : nullptr);
    world.setDeterministic(options.offscreen);
    auto& input = world.addSystem<hm::input::Input>();
    input.setScreenSize(window->size());
    auto& scenes = world.addSystem<hm::SceneManager>(world, hm::Assets::main());
    world.addSystem<hm::anim::AnimationSystem>();  // the choice panel's hint and shine
    auto& render = hm::render::install(world, *window, hm::Assets::main());
    hm::ui::install(world, window.get());
    // The listener refers to an input system owned by the world, so events must be polled while
    // the world lives.
    window->addListener([&input](const SDL_Event& event) { input.handleEvent(event); });

    world.createScene("story-play");
    world.createObject("GameTimer").addComponent<GameTimer>();
    addBackdrop(world, options.backdrop);
    hm::GameObject* box = scenes.instantiateTemplate(options.dialogueTemplate);
    AVGSystem* runner = box ? box->getComponent<AVGSystem>() : nullptr;
    if (!runner) {
        hm::log::error("對話框範本沒有 AVGSystem:" + options.dialogueTemplate);
        return 1;
    }
    // `up` and `down` stay empty here, so GetAVG() gives null for both player indexes.
    world.createObject("ManyAvgManager").addComponent<ManyAvgManager>()->big = hm::Handle<AVGSystem>(runner);
    runner->StartStoryWithPlayers(
        std::make_shared<StoryTextResource>(StoryTextResource{options.scriptName, options.text}));

    // A negative `frames` removes the limit and 0 skips the loop. Off screen, 60 frames advance
    // the story by one second.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        window->pollEvents();
        if (window->quitRequested() || input.getKeyDown("escape")) break;
        // Read to the end, the script closes and the window stays until it is closed.
        if (options.offscreen) manualClock.advance(1.0 / 60.0);
        world.tick();
    }
    int status = 0;
    if (!options.screenshot.empty()) {
        bool written = false;
        // The request needs another tick to draw a frame, and finishScreenshots() must come before
        // `written` is read. The clock is not advanced for that tick, so an off-screen picture
        // keeps the last frame's time. `written` starts false, so a callback that never comes
        // counts as failure.
        render.requestScreenshot(options.screenshot, [&](bool ok, const std::string&) { written = ok; });
        world.tick();
        render.finishScreenshots();
        status = written ? 0 : 1;
    }
    return status;
}

}  // namespace game
