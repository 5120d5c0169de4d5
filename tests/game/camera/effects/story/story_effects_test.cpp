#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/camera/effects/color_effects.h"
#include "game/camera/effects/moving_effects.h"
#include "tests/game/audio/audio_world.h"

namespace game {
namespace {

// The east wing at night played headless with its scripted confirms: the picture tears as 蝕者 closes
// on 林安, and the story's red-plate split plays when she hears him.
class StoryEffects : public test::AudioWorld {
  protected:
    StoryEffects() {
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
        input = &world.addSystem<hm::input::Input>();
        world.addSystem<hm::PhysicsWorld>();
        world.addSystem<hm::anim::AnimationSystem>();
        render = &hm::render::installNull(world);
        hm::ui::install(world);
    }
    ~StoryEffects() override { hm::Assets::setMainRoot(hm::Assets::defaultRoot()); }

    std::string fileText(const std::string& path) {
        std::ifstream in(std::string(HM_SOURCE_ASSETS) + "/" + path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The camera's effects, leaving out the chapter's brightness tint, which the pause menu's setting
    // draws every frame.
    std::vector<std::string> effectsDrawn() {
        auto& device = static_cast<hm::render::NullDevice&>(render->device());
        std::vector<std::string> effects = device.passes().front().effects;
        std::erase(effects, "effect/tint");
        return effects;
    }

    hm::Assets content{HM_SOURCE_ASSETS};
    hm::SceneManager& scenes = world.addSystem<hm::SceneManager>(world, content);
    hm::input::Input* input = nullptr;
    hm::render::RenderSystem* render = nullptr;
};

TEST_F(StoryEffects, TheMonsterTearsThePictureAndTheStorySplitsTheRedPlate) {
    ASSERT_TRUE(scenes.loadBuildList());
    ASSERT_NE(scenes.load("east-wing-night"), nullptr);
    input->play(hm::input::parseInputScript(fileText("story/east-wing-night-input.txt"), "east-wing-night"));
    hm::GameObject* camera = world.find("Main Camera");
    ASSERT_TRUE(camera);
    auto* glitch = camera->getComponent<GlitchPostEffect>();
    auto* split = camera->getComponent<ColorOffsetPostEffect>();
    ASSERT_TRUE(glitch && split);

    play(2.0);
    EXPECT_FALSE(glitch->myEnabled) << "蝕者 is far behind";
    EXPECT_TRUE(effectsDrawn().empty());

    // The line about the breathing runs the red-plate split: on for a moment, then off again.
    double elapsed = 2.0, splitAt = -1;
    for (; elapsed < 20.0 && splitAt < 0; elapsed += 1.0 / 60) {
        play(1.0 / 60);
        if (split->enabled()) splitAt = elapsed;
    }
    ASSERT_GT(splitAt, 0) << "the split played";
    play(0.2);
    elapsed += 0.2;
    EXPECT_EQ(effectsDrawn(), (std::vector<std::string>{"effect/color-offset"}));
    EXPECT_GT(std::abs(split->offsetColor.x), 0.001f);
    play(1.5);
    elapsed += 1.5;
    EXPECT_FALSE(split->enabled());

    // Closing in, the tearing grows.
    float lastLevel = 0;
    bool grew = false;
    for (; elapsed < 24.5; elapsed += 0.5) {
        play(0.5);
        if (glitch->myEnabled) {
            EXPECT_GE(glitch->Level, lastLevel - 1e-4f);
            grew |= glitch->Level > lastLevel + 0.05f;
            lastLevel = glitch->Level;
        }
    }
    EXPECT_TRUE(grew);
    EXPECT_GT(lastLevel, 0.8f) << "nearly on her by the end of the walk";
    EXPECT_EQ(effectsDrawn(), (std::vector<std::string>{"effect/glitch"}));
}

}  // namespace
}  // namespace game
