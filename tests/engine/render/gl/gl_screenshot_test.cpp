#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/font.h"
#include "engine/window/window.h"
#include "tests/engine/render/render_fixture.h"

namespace hm::render {
namespace {

using test::LogCapture;
using test::TempAssets;

// A 160x120 off-screen GL world whose camera shows 32 pixels per unit, centred on the origin.
class GLWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowConfig config;
        config.width = 160;
        config.height = 120;
        config.offscreen = true;
        config.vsync = false;
        window = Window::open(config);
        ASSERT_TRUE(window);
        world = std::make_unique<World>(&clock);
        system = &install(*world, *window, files.assets());
        GameObject& o = world->createObject("camera");
        o.transform().setPosition({0, 0, -10});
        camera = o.addComponent<Camera>();
        camera->orthographicSize = 120.0f / 2 / 32;
        camera->backgroundColor = {0, 0, 1, 1};
        files.writePicture("square.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
        files.writePicture("marked.png", 16, 16, {0, 255, 0, 255}, {255, 0, 0, 255});
    }
    void TearDown() override {
        world.reset();
        window.reset();
    }

    SpriteRenderer& sprite(const std::string& picture, glm::vec3 at) {
        GameObject& o = world->createObject(picture);
        o.transform().setPosition(at);
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = loadSprite(files.assets(), picture);
        return *r;
    }
    // Draws a frame and answers the screenshot written after it.
    Image capture() {
        std::string path = (files.root() / "shot.png").string();
        bool reported = false, ok = false;
        system->requestScreenshot(path, [&](bool success, const std::string& p) {
            reported = true;
            ok = success && p == path;
        });
        clock.advance(1.0 / 60);
        world->tick();
        system->finishScreenshots();
        EXPECT_TRUE(reported && ok);
        auto bytes = files.assets().readBytes("shot.png");
        auto image = bytes ? decodeImage(*bytes) : std::nullopt;
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }
    // Pixel with y measured from the bottom, as screen coordinates are.
    static glm::u8vec4 at(const Image& image, int x, int y) { return image.at(x, image.height - 1 - y); }

    TempAssets files;
    ManualClock clock;
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

void expectColor(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
}

TEST_F(GLWorld, ScreenshotShowsSpritesWhereTheCameraPutsThem) {
    sprite("square.png", {-1, 0, 0}).color = {1, 0, 0, 1};
    SpriteRenderer& marked = sprite("marked.png", {1, 0, 0});
    marked.flipX = true;
    Image shot = capture();
    ASSERT_EQ(shot.width, 160);
    ASSERT_EQ(shot.height, 120);
    expectColor(at(shot, 5, 5), {0, 0, 255, 255});    // background
    expectColor(at(shot, 48, 60), {255, 0, 0, 255});  // tinted square at x = -1
    glm::vec3 p = camera->worldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(p.x, 112, 1e-3);
    // The red quarter is the picture's top-left; flipped, it sits at the top-right.
    expectColor(at(shot, 112 + 4, 60 + 4), {255, 0, 0, 255});
    expectColor(at(shot, 112 - 4, 60 + 4), {0, 255, 0, 255});
}

TEST_F(GLWorld, SplitScreenAndRenderTextureTargets) {
    camera->viewportRect = {0, 0, 0.5f, 1};
    GameObject& o = world->createObject("right");
    o.transform().setPosition({0, 0, -10});
    auto* right = o.addComponent<Camera>();
    right->viewportRect = {0.5f, 0, 0.5f, 1};
    right->backgroundColor = {1, 1, 0, 1};
    GameObject& t = world->createObject("offscreen");
    auto* target = t.addComponent<Camera>();
    target->targetTexture = std::make_shared<RenderTexture>(8, 8);
    target->backgroundColor = {0, 1, 1, 1};
    Image shot = capture();
    expectColor(at(shot, 20, 60), {0, 0, 255, 255});
    expectColor(at(shot, 140, 60), {255, 255, 0, 255});
    auto texture = system->device().readTexture(*target->targetTexture);
    ASSERT_TRUE(texture);
    expectColor(texture->at(4, 4), {0, 255, 255, 255});
}

TEST_F(GLWorld, LitSpriteIsBrightNearItsLightAndEffectsRunInOrder) {
    files.writePicture("wide.png", 128, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    SpriteRenderer& wall = sprite("wide.png", {0, 0, 0});
    wall.material = std::make_shared<Material>("sprite/lit");
    GameObject& lamp = world->createObject("lamp");
    lamp.transform().setPosition({-1.5f, 0, 0});
    auto* light = lamp.addComponent<Light>();
    light->color = {1, 0.5f, 0, 1};
    light->range = 1.5f;
    auto* ambient = world->createObject("ambient").addComponent<Light>();
    ambient->lightType = LightType::Ambient;
    ambient->color = {0.1f, 0.1f, 0.1f, 1};
    Image lit = capture();
    glm::u8vec4 nearLamp = at(lit, 80 - 48, 60), farAway = at(lit, 80 + 48, 60);
    EXPECT_GT(nearLamp.r, 200);
    EXPECT_NEAR(nearLamp.g, nearLamp.r / 2 + 13, 20);  // the lamp's amber, plus ambient grey
    EXPECT_NEAR(farAway.r, 26, 3);                     // ambient only
    expectColor(at(lit, 5, 5), {0, 0, 255, 255});      // the background is not lit

    // Grayscale then tint by red: the blue background ends as a dim red.
    auto* grey = camera->gameObject().addComponent<ScreenEffect>();
    grey->material = std::make_shared<Material>("effect/grayscale");
    auto* tint = camera->gameObject().addComponent<ScreenEffect>();
    tint->material = std::make_shared<Material>("effect/tint");
    tint->material->setColor("_Color", {1, 0, 0, 1});
    Image effected = capture();
    glm::u8vec4 bg = at(effected, 5, 5);
    EXPECT_NEAR(bg.r, 29, 3);  // 0.114 of full blue
    EXPECT_EQ(bg.g, 0);
    EXPECT_EQ(bg.b, 0);
}

TEST_F(GLWorld, ShaderThatFailsToCompileIsLoggedAndDrawsMagenta) {
    files.write("shaders/broken.frag", "#version 330 core\nvoid main() { this is not glsl }\n");
    SpriteRenderer& s = sprite("square.png", {0, 0, 0});
    s.material = std::make_shared<Material>("broken");
    LogCapture log;
    Image shot = capture();
    EXPECT_TRUE(log.contains("shader \"broken\" failed to compile"));
    expectColor(at(shot, 80, 60), {255, 0, 255, 255});
}

}  // namespace
}  // namespace hm::render

namespace hm::render {
namespace {

TEST_F(GLWorld, PerspectiveCameraTurnedAboutYForeshortensTheFarSide) {
    files.writePicture("wall.png", 128, 64, {255, 255, 255, 255}, {255, 255, 255, 255});
    sprite("wall.png", {0, 0, 0});  // 4 x 2 units in the z = 0 plane
    camera->orthographic = false;
    camera->fieldOfView = 90;
    camera->transform().setPosition({-2.5f, 0, -2});
    camera->transform().setEulerAngles({0, 35, 0});
    Image shot = capture();
    auto columnHeight = [&](float worldX) {
        glm::vec3 p = camera->worldToScreenPoint({worldX, 0, 0});
        int x = static_cast<int>(p.x), white = 0;
        for (int y = 0; y < shot.height; ++y) white += at(shot, x, y).r > 200 && at(shot, x, y).b > 200;
        float predicted =
            camera->worldToScreenPoint({worldX, 1, 0}).y - camera->worldToScreenPoint({worldX, -1, 0}).y;
        EXPECT_NEAR(white, predicted, 3) << "at x = " << worldX;
        return white;
    };
    // The left end is about 2 units ahead, the right end about 4: the right looks half as tall.
    EXPECT_GT(columnHeight(-1.8f), columnHeight(1.8f) * 1.5);
}

}  // namespace
}  // namespace hm::render

#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui_system.h"

namespace hm::render {
namespace {

TEST_F(GLWorld, InterfaceDrawsOverCamerasAndShowsRenderTextures) {
    ui::install(*world);
    GameObject& canvasObject = world->createObject("canvas");
    auto* canvas = canvasObject.addComponent<ui::Canvas>();
    canvas->referenceResolution = {160, 120};
    auto box = [&](const std::string& name, glm::vec2 at) -> GameObject& {
        GameObject& o = world->createObject(name, &canvasObject);
        auto* r = o.addComponent<ui::UIRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = at;
        r->sizeDelta = {40, 40};
        return o;
    };
    // A picture of a render texture that no camera has drawn into yet, then a red square after it.
    auto* raw = box("raw", {10, 10}).addComponent<ui::UIRawImage>();
    raw->renderTexture = std::make_shared<RenderTexture>(4, 4);
    box("red", {100, 60}).addComponent<ui::UIImage>()->color = {1, 0, 0, 1};
    Image shot = capture();
    expectColor(at(shot, 120, 80), {255, 0, 0, 255});
    expectColor(at(shot, 30, 30), {0, 0, 255, 255});  // the empty (transparent) render texture blends away
}

// Text whose glyphs come into the atlas a frame at a time must look exactly as the same text drawn by a
// device that got the atlas whole, and only the new glyphs' rectangles may go up.
TEST_F(GLWorld, NewGlyphsGoUpAsTheirRectanglesAndLookAsAWholeUploadDoes) {
    if (!defaultFont().atlas()) GTEST_SKIP() << "no system font with a glyph atlas";
    auto showText = [&](const std::string& text) -> ui::UIText& {
        ui::install(*world);
        GameObject& canvasObject = world->createObject("canvas");
        canvasObject.addComponent<ui::Canvas>()->referenceResolution = {160, 120};
        GameObject& o = world->createObject("text", &canvasObject);
        auto* r = o.addComponent<ui::UIRect>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
        auto* t = o.addComponent<ui::UIText>();
        t->fontSize = 23;  // a size no other test asks for: these glyphs are new to the atlas
        t->text = text;
        return *t;
    };
    ui::UIText& text = showText("鰻鱺");
    capture();
    text.text = "鰻鱺鸛\n鶚鷸";
    Image incremental = capture();
    DeviceStats stats = system->device().stats();
    EXPECT_EQ(stats.fullUploads, 0);
    EXPECT_GE(stats.partialUploads, 1);

    world.reset();
    world = std::make_unique<World>(&clock);
    system = &install(*world, *window, files.assets());
    GameObject& o = world->createObject("camera");
    o.transform().setPosition({0, 0, -10});
    o.addComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    showText("鰻鱺鸛\n鶚鷸");
    Image whole = capture();
    EXPECT_GE(system->device().stats().fullUploads, 1);
    ASSERT_EQ(incremental.pixels.size(), whole.pixels.size());
    EXPECT_TRUE(incremental.pixels == whole.pixels);
}

}  // namespace
}  // namespace hm::render
