/*
 * Checks rendered pixels, where a recording device could show just the draw calls. The fixture
 * opens an off-screen window, installs the real renderer and sets the camera so that one world
 * unit is 32 pixels. Tests place plain coloured squares, call frame() to advance the manual clock,
 * tick the world and read the screen back, then compare single pixels through at(). With the
 * view's centre at pixel (80, 60), a world x maps to pixel 80 + 32x.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/window/window.h"
#include "game/camera/effects/blur_effects.h"
#include "game/camera/effects/color_effects.h"
#include "game/camera/shading/dynamic_sprite_mask.h"

namespace game {
namespace {

// Pixels through the real GL device on the off-screen context: a 160x120 view at 32 pixels per unit
// over black, with the game's shader files.
class EffectsGL : public ::testing::Test {
  protected:
    void SetUp() override {
        hm::WindowConfig config;
        config.width = 160;
        config.height = 120;
        config.offscreen = true;
        config.vsync = false;
        window = hm::Window::open(config);
        // A fatal failure here ends SetUp and skips the test body, so the missing window is not
        // dereferenced below. TearDown still runs, and resetting an empty pointer does nothing.
        ASSERT_TRUE(window);
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
        world = std::make_unique<hm::World>(&clock);
        system = &hm::render::install(*world, *window, hm::Assets::main());
        hm::GameObject& o = world->createObject("camera");
        o.transform().setPosition({0, 0, -10});
        camera = o.addComponent<hm::render::Camera>();
        // Half the view's height in units: 60 pixels / 32 = 1.875. The whole view is therefore 5
        // by 3.75 units.
        camera->orthographicSize = 120.0f / 2 / 32;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The world goes first because its renderer was installed on this window and must not
        // outlive it.
        world.reset();
        window.reset();
    }

    // A picture of one colour, w x h pixels, pivot in its centre.
    static std::shared_ptr<const hm::render::Sprite> picture(int w, int h, glm::u8vec4 color) {
        hm::render::Image image;
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < image.pixels.size(); i += 4) std::copy(&color[0], &color[0] + 4, &image.pixels[i]);
        auto sprite = std::make_shared<hm::render::Sprite>();
        sprite->texture = std::make_shared<hm::render::Texture>(std::move(image));
        sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        sprite->pivot = {w / 2.0f, h / 2.0f};
        return sprite;
    }
    hm::render::SpriteRenderer& square(glm::vec3 at, int w, int h, glm::u8vec4 color) {
        hm::GameObject& o = world->createObject("square");
        o.transform().setPosition(at);
        auto* r = o.addComponent<hm::render::SpriteRenderer>();
        r->sprite = picture(w, h, color);
        return *r;
    }
    hm::render::Image frame() {
        clock.advance(1.0 / 60);
        world->tick();
        auto image = system->device().readScreen();
        EXPECT_TRUE(image);
        return image ? *image : hm::render::Image{};
    }
    // y from the bottom, as the screen's coordinates go.
    static glm::u8vec4 at(const hm::render::Image& image, int x, int y) { return image.at(x, image.height - 1 - y); }

    hm::ManualClock clock;
    std::unique_ptr<hm::Window> window;
    std::unique_ptr<hm::World> world;
    hm::render::RenderSystem* system = nullptr;
    hm::render::Camera* camera = nullptr;
};

TEST_F(EffectsGL, BloomGlowsAroundABrightSpriteAndLeavesTheDarkDark) {
    square({-1.5f, 0, 0}, 8, 8, {255, 255, 255, 255});  // bright, centred on pixel (32, 60)
    square({1.5f, 0, 0}, 8, 8, {60, 60, 60, 255});      // dim, below the threshold, at (128, 60)
    hm::render::Image plain = frame();
    camera->gameObject().addComponent<QivBloom>();
    hm::render::Image bloomed = frame();

    // Just outside the bright square: black before, lit after.
    EXPECT_EQ(at(plain, 39, 60).r, 0);
    // The square is 8 pixels wide around x = 32, covering 28 to 35, and its top row is y = 63.
    // Both samples lie just outside it, one to the right and one above, so the blur is seen on
    // both axes.
    EXPECT_GT(at(bloomed, 37, 60).r, 10);
    EXPECT_GT(at(bloomed, 32, 66).g, 10);
    // Fading with distance.
    EXPECT_GT(at(bloomed, 37, 60).r, at(bloomed, 41, 60).r);
    EXPECT_GT(at(bloomed, 41, 60).r, at(bloomed, 60, 60).r);
    // The dim square and the dark far from the bright one are as they were.
    for (glm::ivec2 p : {glm::ivec2(128, 60), glm::ivec2(137, 60), glm::ivec2(80, 110), glm::ivec2(5, 5)}) {
        // The points are the dim square's centre, a spot just right of it and two dark places. The
        // tolerance of 2 leaves room for rounding on the way through the effect's buffers.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(bloomed, p.x, p.y)[c], at(plain, p.x, p.y)[c], 2) << p.x << "," << p.y;
    }
    // The bright square itself stays white.
    EXPECT_EQ(at(bloomed, 32, 60), glm::u8vec4(255, 255, 255, 255));
}

TEST_F(EffectsGL, BinarizationLeavesTwoColours) {
    for (int i = 0; i < 5; ++i) {
        auto v = static_cast<uint8_t>(30 + i * 50);
        // Five columns, each one unit or 32 pixels wide, fill the width with greys 30, 80, 130,
        // 180 and 230. They are 64 high, so black background stays above and below and must turn
        // into SmallColor too.
        square({-2.0f + static_cast<float>(i), 0, 0}, 32, 64, {v, v, v, 255});
    }
    auto* binarize = camera->gameObject().addComponent<BinarizationPostEffect>();
    binarize->BigColor = {1, 0.8f, 0, 1};
    binarize->SmallColor = {0, 0, 0.4f, 1};
    hm::render::Image shot = frame();
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            glm::u8vec4 c = shot.at(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    // A blended pixel anywhere would add a third entry. 0.4 * 255 is 102 or 0x66, and 0.8 * 255 is
    // 204 or 0xCC.
    EXPECT_EQ(colours, (std::set<uint32_t>{0x000066u, 0xFFCC00u}));
    EXPECT_EQ(at(shot, 16, 60), glm::u8vec4(0, 0, 102, 255)) << "grey 30 is below the threshold";
    EXPECT_EQ(at(shot, 144, 60), glm::u8vec4(255, 204, 0, 255)) << "grey 230 is above";
}

TEST_F(EffectsGL, ASpriteMaskHidesWhatItShouldAndFollowsItsSpriteEveryFrame) {
    hm::render::SpriteRenderer& wall = square({0, 0, 0}, 160, 120, {200, 40, 40, 255});
    wall.maskInteraction = hm::render::MaskInteraction::VisibleInsideMask;
    hm::render::SpriteRenderer& outside = square({0, 0, 0}, 160, 120, {40, 200, 40, 255});
    outside.maskInteraction = hm::render::MaskInteraction::VisibleOutsideMask;
    // Lies under the wall, which fills the same area, so green can show just where the mask rule
    // hides the wall.
    outside.orderInLayer = -1;
    // The mask's shape comes from a renderer that draws nothing of its own (alpha 0 in its colour).
    hm::render::SpriteRenderer& shape = square({-1.5f, 0, 0}, 16, 16, {255, 255, 255, 255});
    shape.color = {1, 1, 1, 0};
    shape.orderInLayer = -2;
    shape.gameObject().addComponent<hm::render::SpriteMask>();
    // The mask component is given no sprite here; this one hands it the renderer's current sprite.
    shape.gameObject().addComponent<DynamicSpriteMask>();

    hm::render::Image shot = frame();
    EXPECT_EQ(at(shot, 32, 60), glm::u8vec4(200, 40, 40, 255)) << "inside the mask: the masked-in sprite";
    EXPECT_EQ(at(shot, 80, 60), glm::u8vec4(40, 200, 40, 255)) << "outside: the masked-out one";
    EXPECT_EQ(at(shot, 41, 60), glm::u8vec4(40, 200, 40, 255));

    // A wider sprite next frame: the mask takes its shape at once.
    shape.sprite = picture(64, 16, {255, 255, 255, 255});
    hm::render::Image wider = frame();
    // At 64 pixels wide the mask spans x from 0 to 63, so x = 60 is now inside. It is still 16
    // high, y from 52 to 67, which leaves y = 80 outside.
    EXPECT_EQ(at(wider, 60, 60), glm::u8vec4(200, 40, 40, 255));
    EXPECT_EQ(at(wider, 32, 80), glm::u8vec4(40, 200, 40, 255));
}

TEST_F(EffectsGL, TheLitModelAddsAmbientAndLightsThenTheFlashAndAlpha) {
    hm::render::SpriteRenderer& wall = square({0, 0, 0}, 160, 64, {255, 255, 255, 255});
    wall.material = std::make_shared<hm::render::Material>("sprite/lit");
    auto* ambient = world->createObject("ambient").addComponent<hm::render::Light>();
    ambient->lightType = hm::render::LightType::Ambient;
    ambient->color = {0.2f, 0.2f, 0.2f, 1};
    hm::GameObject& lamp = world->createObject("spot");
    lamp.transform().setPosition({-2, 0, 0});
    lamp.transform().setLocalEulerAngles({0, 90, 0});  // shining along +x
    auto* spot = lamp.addComponent<hm::render::Light>();
    spot->lightType = hm::render::LightType::Spot;
    spot->spotAngle = 40;
    spot->range = 3;
    hm::render::Image lit = frame();
    EXPECT_GT(at(lit, 16 + 32, 60).r, 150) << "in the cone, a unit ahead of the spot";
    // 30 pixels up at 32 pixels ahead is about 43 degrees off the axis, outside the 40 degree
    // cone, yet still on the wall, whose top row is 91. Ambient alone gives 0.2 * 255 = 51.
    EXPECT_NEAR(at(lit, 16 + 32, 60 + 30).r, 51, 3) << "beside the cone: ambient only";
    EXPECT_NEAR(at(lit, 16 - 10, 60).r, 51, 3) << "behind the spot";
    // The spot stands at pixel 16 and reaches 3 units, or 96 pixels, so its light ends at 112.
    EXPECT_NEAR(at(lit, 150, 60).r, 51, 3) << "past its range";

    // The flash: halfway to red, then the whole way; the alpha value fades the picture over black.
    wall.material->setColor("_AddColor", {1, 0, 0, 1});
    wall.material->setFloat("_AddColorMulti", 0.5f);
    // Sampled past the spot's range, where the lit value is a known 51. Halfway to red gives (51 +
    // 255) / 2 = 153 in red and 51 / 2 = 25 in green, so the flash is mixed in after the lighting.
    glm::u8vec4 half = at(frame(), 150, 60);
    EXPECT_NEAR(half.r, (51 + 255) / 2, 3);
    EXPECT_NEAR(half.g, 51 / 2, 3);
    wall.material->setFloat("_AddColorMulti", 1);
    wall.material->setFloat("_Alpha", 0.5f);
    // The full flash replaces the lit colour with pure red, and half alpha over the black
    // background leaves about 128.
    glm::u8vec4 faded = at(frame(), 150, 60);
    EXPECT_NEAR(faded.r, 128, 3);
    EXPECT_NEAR(faded.g, 0, 2);
}

}  // namespace
}  // namespace game
