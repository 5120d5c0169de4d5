#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/recorder.h"

namespace hm::anim {
namespace {

// The sheet's picture is left out on purpose: only its sprite names matter to the animation.
TEST(AnimatedSpriteRenderer, ClipsPickFramesFromTheSheetAndFadeTheColour) {
    test::ManualWorld w;
    Assets assets(HM_FIXTURES);
    w.world.addSystem<SceneManager>(w.world, assets);
    test::LogCapture log;
    GameObject& ghoul = w.world.createObject("ghoul");
    auto* renderer = ghoul.addComponent<render::SpriteRenderer>();
    auto* animator = ghoul.addComponent<Animator>();
    animator->setController(assets.load<Controller>("anim/rendered.controller.json"));

    animator->update(0.1f);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->name, "walk_0");
    animator->update(0.5f);
    EXPECT_EQ(renderer->sprite->name, "walk_1");
    EXPECT_NEAR(renderer->color.a, 0.4f, 1e-4f);
    animator->update(0.2f);  // "walk_9" is not in the sheet: logged, frame kept
    EXPECT_EQ(renderer->sprite->name, "walk_1");
    EXPECT_TRUE(log.contains("has no sprite 'walk_9'"));
}

}  // namespace
}  // namespace hm::anim
