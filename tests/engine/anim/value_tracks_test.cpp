/*
 * Plays one controller whose clip drives a light, a child's rotation, a sprite material and a
 * component's enabled switch, then compares the values at 0.5 s and 0.8 s. The log capture starts
 * before the controller loads, because the broken tracks are reported during that load.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/render/light.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/recorder.h"

namespace hm::anim {
namespace {

TEST(ValueTracks, ClipsDriveLightsRotationMaterialValuesAndComponentSwitches) {
    test::ManualWorld w;
    Assets assets(HM_FIXTURES);
    w.world.addSystem<SceneManager>(w.world, assets);
    test::LogCapture log;
    GameObject& lamp = w.world.createObject("lamp");
    auto* light = lamp.addComponent<render::Light>();
    GameObject& arm = w.world.createObject("arm", &lamp);
    auto* renderer = arm.addComponent<render::SpriteRenderer>();
    // The test keeps its own pointer to this material so it can tell afterwards whether the
    // animation wrote to it.
    auto shared = std::make_shared<render::Material>("sprite/lit");
    renderer->material = shared;
    auto* animator = lamp.addComponent<Animator>();
    animator->setController(assets.load<Controller>("anim/values.controller.json"));
    // Broken tracks are logged and left out; the rest of the clip plays.
    EXPECT_TRUE(log.contains("a material track needs a \"name\""));
    EXPECT_TRUE(log.contains("must all be numbers or all colours or vectors"));

    animator->update(0.5f);
    EXPECT_NEAR(light->intensity, 1.0f, 1e-4f);
    EXPECT_NEAR(light->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(light->color.b, 0.5f, 1e-3f);
    // The arm is a child of the animated lamp, so this track reaches down the hierarchy.
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NE(renderer->material, shared) << "the driven material is the renderer's own";
    // Writing into the shared material would change every renderer using it. The value must appear
    // only in the renderer's copy, which keeps the shader.
    EXPECT_EQ(shared->find("_AddColorMulti"), nullptr);
    EXPECT_NEAR(renderer->material->getFloat("_AddColorMulti"), 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->material->getColor("_AddColor").g, 0.5f, 1e-3f);
    EXPECT_EQ(renderer->material->shader, "sprite/lit");
    EXPECT_TRUE(light->enabled());
    // 0.5 + 0.3 = 0.8 s, just past the switch.
    animator->update(0.3f);
    EXPECT_FALSE(light->enabled()) << "switched off at 0.75 s";
}

}  // namespace
}  // namespace hm::anim
