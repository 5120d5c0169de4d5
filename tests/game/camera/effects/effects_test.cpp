/*
 * Checks the camera's image effects on a null device that records draws instead of making pixels.
 * The fixture builds a world with a renderer, an animation system and one camera; a test adds
 * effect components to the camera's object, and frame() steps the world and returns the recorded
 * pass. That pass tells which shaders ran, in what order and between which buffers, while
 * insideMaterial() holds the values a component wrote. Fields reach the material when a frame
 * runs, so tests set them, step, then read.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "game/camera/effects/blur_effects.h"
#include "game/camera/effects/color_effects.h"
#include "game/camera/effects/moving_effects.h"
#include "game/camera/effects/screen_mask.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

using hm::render::EffectStep;
using Draw = hm::render::NullDevice::Pass::EffectDraw;

// A recording renderer at 1280x720 over the game's content (its shader files), with one camera.
class Effects : public ::testing::Test {
  protected:
    void SetUp() override {
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
        render = &hm::render::installNull(w.world, {1280, 720});
        w.world.addSystem<hm::anim::AnimationSystem>();
        cameraObject = &w.world.createObject("camera");
        cameraObject->transform().setPosition({0, 0, -10});
        camera = cameraObject->addComponent<hm::render::Camera>();
    }
    hm::render::NullDevice& device() { return static_cast<hm::render::NullDevice&>(render->device()); }
    // One camera gives one pass, and the count is still one on later calls, so the device holds
    // just the latest frame: read the returned reference before stepping again.
    const hm::render::NullDevice::Pass& frame() {
        w.step();
        EXPECT_EQ(device().passes().size(), 1u);
        return device().passes().front();
    }

    hm::test::ManualWorld w;
    hm::render::RenderSystem* render = nullptr;
    hm::GameObject* cameraObject = nullptr;
    hm::render::Camera* camera = nullptr;
};

// Gives shader#pass source>target WxH, for example effect/copy#0 input>blur-a 320x180, so a whole
// chain compares as a list of strings.
std::string describe(const Draw& d) {
    return d.shader + "#" + std::to_string(d.shaderPass) + " " + d.source + ">" + d.target + " " +
           std::to_string(d.targetSize.x) + "x" + std::to_string(d.targetSize.y);
}

TEST_F(Effects, BloomRunsItsFourPassesOnHalfSizeBilinearBuffersWithGrowingBlur) {
    auto* bloom = cameraObject->addComponent<QivBloom>();
    bloom->luminanceThreshold = 0.7f;
    const auto& pass = frame();
    std::vector<std::string> draws;
    for (const Draw& d : pass.effectDraws) draws.push_back(describe(d));
    // One draw fills bloom-bright, three rounds of two passes go to bloom-blur and back, and the
    // last writes the full-size output. Half of 1280x720 is 640x360. A round ends in bloom-bright,
    // where the next round and the final draw look for the image.
    EXPECT_EQ(draws, (std::vector<std::string>{
                         "effect/bloom#0 input>bloom-bright 640x360", "effect/bloom#1 bloom-bright>bloom-blur 640x360",
                         "effect/bloom#2 bloom-blur>bloom-bright 640x360", "effect/bloom#1 bloom-bright>bloom-blur 640x360",
                         "effect/bloom#2 bloom-blur>bloom-bright 640x360", "effect/bloom#1 bloom-bright>bloom-blur 640x360",
                         "effect/bloom#2 bloom-blur>bloom-bright 640x360", "effect/bloom#3 input>output 1280x720"}));
    ASSERT_TRUE(bloom->insideMaterial());
    EXPECT_FLOAT_EQ(bloom->insideMaterial()->getFloat("_LuminanceThreshold"), 0.7f);

    // Each iteration blurs wider; the last pass reads the blurred bright image as _Bloom.
    const hm::render::EffectProgram* program = bloom->prepareImage(*camera, {1280, 720});
    ASSERT_TRUE(program);
    std::vector<float> sizes;
    for (const EffectStep& s : program->steps) {
        for (const auto& [name, value] : s.floats) {
            if (name == "_BlurSize") sizes.push_back(value);
        }
    }
    EXPECT_EQ(sizes.size(), 6u);
    // The integer division i / 2 gives both passes of a round the same size: indices 0 and 1
    // expect 1.0, 2 and 3 expect 1.6, 4 and 5 expect 2.2.
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], 1.0f + static_cast<float>(i / 2) * 0.6f, 1e-5);
    ASSERT_EQ(program->steps.back().textures.size(), 1u);
    EXPECT_EQ(program->steps.back().textures[0].first, "_Bloom");
    EXPECT_EQ(program->nameOf(program->steps.back().textures[0].second), "bloom-bright");
}

TEST_F(Effects, TheGaussianBlurCopiesInBlursOnTheSmallImageAndCopiesOut) {
    auto* blur = cameraObject->addComponent<GaussianPostEffect>();
    blur->iterations = 1;
    // A quarter of 1280x720 is 320x180. The single iteration is two draws, blur-a to blur-b and
    // back, which is why the copy out reads blur-a.
    blur->downSample = 4;
    std::vector<std::string> draws;
    for (const Draw& d : frame().effectDraws) draws.push_back(describe(d));
    EXPECT_EQ(draws, (std::vector<std::string>{"effect/copy#0 input>blur-a 320x180",
                                               "effect/gaussian#0 blur-a>blur-b 320x180",
                                               "effect/gaussian#1 blur-b>blur-a 320x180",
                                               "effect/copy#0 blur-a>output 1280x720"}));
}

TEST_F(Effects, OneEffectsChainRunsInComponentOrderAndSwitchedOffOnesPassTheImage) {
    // Opened before the components are added, so the success message is caught whether it is
    // logged on adding or on the first frame.
    hm::test::LogCapture log;
    auto* bsc = cameraObject->addComponent<BSCPostEffect>();
    auto* glitch = cameraObject->addComponent<GlitchPostEffect>();
    auto* missing = cameraObject->addComponent<SimplePostEffect>();
    missing->shader = "effect/no-such-effect";
    auto* unsupported = cameraObject->addComponent<EdgeDetectionPostEffect>();
    device().unsupported.push_back("effect/edge-detection");
    // This switch is separate from setEnabled(), used further down: the component stays enabled,
    // but its effect is skipped and has no material until the switch is on again.
    glitch->myEnabled = false;
    EXPECT_EQ(frame().effects, (std::vector<std::string>{"effect/bsc"}));
    EXPECT_TRUE(bsc->insideMaterial());
    EXPECT_TRUE(log.contains("shader&material設定成功"));
    // Unsupported, missing or switched off: no material is made.
    EXPECT_FALSE(glitch->insideMaterial());
    EXPECT_FALSE(missing->insideMaterial());
    EXPECT_FALSE(unsupported->insideMaterial());
    EXPECT_FALSE(QivPostEffect::isOK(unsupported));
    EXPECT_TRUE(QivPostEffect::isOK(bsc));

    glitch->myEnabled = true;
    glitch->Level = 0.4f;
    EXPECT_EQ(frame().effects, (std::vector<std::string>{"effect/bsc", "effect/glitch"}));
    EXPECT_FLOAT_EQ(glitch->insideMaterial()->getFloat("_Level"), 0.4f);
    // Disabling drops the material at once.
    glitch->setEnabled(false);
    EXPECT_FALSE(glitch->insideMaterial());
    EXPECT_EQ(frame().effects, (std::vector<std::string>{"effect/bsc"}));
}

TEST_F(Effects, EveryMemberWritesItsValuesAndTheSetActionsRunAfter) {
    auto* offset = cameraObject->addComponent<ColorOffsetPostEffect>();
    offset->offsetColor = {0.02f, -0.01f};
    auto* noise = cameraObject->addComponent<NoisePostEffect>();
    auto* binarize = cameraObject->addComponent<BinarizationPostEffect>();
    binarize->BigColor = {1, 0, 0, 1};
    int calls = 0;
    // Kept in a variable because removeSet() below has to be given the same action that addSet()
    // took.
    Action<hm::render::Material&> louder = [&](hm::render::Material& m) {
        ++calls;
        m.setFloat("_Threshold", 0.25f);
    };
    binarize->addSet(louder);
    frame();
    EXPECT_EQ(calls, 1) << "setMaterialAction runs after set";
    const hm::render::Material& b = *binarize->insideMaterial();
    EXPECT_FLOAT_EQ(b.getFloat("_Threshold"), 0.25f);
    EXPECT_EQ(b.getColor("_BigColor"), glm::vec4(1, 0, 0, 1));
    const hm::render::Material& o = *offset->insideMaterial();
    // The -1 is the fallback for a name the material lacks, so an entry that was not written fails
    // the check.
    for (const char* one : {"_r", "_g", "_b", "_MaxX", "_MaxY", "_lerp"}) EXPECT_FLOAT_EQ(o.getFloat(one, -1), 1) << one;
    ASSERT_TRUE(o.find("_offsetColor"));
    EXPECT_EQ(std::get<glm::vec4>(*o.find("_offsetColor")), glm::vec4(0.02f, -0.01f, 0, 0));
    const hm::render::Material& n = *noise->insideMaterial();
    EXPECT_FLOAT_EQ(n.getFloat("_NoiseXSpeed"), 100);
    EXPECT_FLOAT_EQ(n.getFloat("_Cutoff"), 0.35f);
    EXPECT_FLOAT_EQ(n.getFloat("_UVMul"), 0.001f);
    binarize->removeSet(louder);
    // With the action gone, the next frame puts the component's own 0.5 back: the material is
    // written again on later frames, not just when it is made.
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(binarize->insideMaterial()->getFloat("_Threshold"), 0.5f);
}

TEST_F(Effects, TheScreenMaskWritesTenEntriesAndNoMore) {
    auto* mask = cameraObject->addComponent<ScreenMask>();
    std::vector<hm::GameObject*> targets;
    for (int i = 0; i < 12; ++i) {
        hm::GameObject& t = w.world.createObject("target");
        t.transform().setPosition({0, 0, 0});
        // Radii grow by 0.01 so that an entry can be told by its value: index 9 has 0.19, while
        // 0.20 and 0.21 belong to the two entries past the limit.
        mask->targets.push_back({hm::Handle<hm::GameObject>(&t), 0.1f + 0.01f * static_cast<float>(i)});
        targets.push_back(&t);
    }
    // Emptied in the middle of the list: the entry must keep its slot, or the radii behind it
    // would shift and index 9 would no longer read 0.19.
    mask->targets[3].target = {};
    hm::test::LogCapture log;
    frame();
    EXPECT_TRUE(log.contains("only the first 10 of 12 targets"));
    const hm::render::Material& m = *mask->insideMaterial();
    const auto& positions = std::get<std::vector<glm::vec4>>(*m.find("_Pos"));
    const auto& radii = std::get<std::vector<float>>(*m.find("_R"));
    ASSERT_EQ(positions.size(), 10u);
    ASSERT_EQ(radii.size(), 10u);
    EXPECT_NEAR(positions[0].x, 0.5f, 1e-4);  // the origin is the middle of the view
    EXPECT_NEAR(positions[0].y, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(radii[9], 0.19f);
    // Positions are fractions of the view, with 0.5 in the middle, so -100 lies far outside the
    // picture.
    EXPECT_EQ(positions[3], glm::vec4(-100, -100, 0, 0)) << "an entry without a target";
    EXPECT_EQ(radii[3], 0.0f);
    EXPECT_FLOAT_EQ(m.getFloat("_PosCount"), 10);
}

TEST_F(Effects, ClipsSwitchAnEffectAndDriveItsValuesByName) {
    auto* bloom = cameraObject->addComponent<QivBloom>();
    auto* offset = cameraObject->addComponent<ColorOffsetPostEffect>();
    // Starts switched off, so that finding it enabled later can be credited to the clip.
    offset->setEnabled(false);
    auto* animator = cameraObject->addComponent<hm::anim::Animator>();
    animator->setController(hm::Assets::main().load<hm::anim::Controller>("anim/effects/screen-effects.controller.json"));
    frame();
    EXPECT_FALSE(offset->enabled());
    animator->playFromStart("color-effect");
    w.step(10);  // 0.17 s into the split
    EXPECT_TRUE(offset->enabled());
    EXPECT_GT(offset->offsetColor.x, 0.01f);
    // Read from the device directly, since frame() would step once more and move the clip on.
    EXPECT_EQ(device().passes().back().effects, (std::vector<std::string>{"effect/bloom", "effect/color-offset"}));
    EXPECT_FLOAT_EQ(bloom->luminanceThreshold, 0.6f) << "the clip names its component";
    w.step(90);
    EXPECT_FALSE(offset->enabled()) << "the split ends switched off";
    EXPECT_FALSE(offset->insideMaterial());
}

}  // namespace
}  // namespace game
