#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/window/window.h"
#include "tests/engine/render/render_fixture.h"

namespace hm::render {
namespace {

// A 1280 x 800 screen (16:10) shows the 320 x 180 design at four times its size: a 1280 x 720 picture
// with 40 black rows above and below, every pixel of the picture on the screen.
TEST(GLLetterbox, A1280By800WindowShowsTheWholePictureBetweenBarsAboveAndBelow) {
    WindowConfig config;
    config.width = 1280;
    config.height = 800;
    config.offscreen = true;
    config.vsync = false;
    config.letterbox = {320, 180};
    auto window = Window::open(config);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->pictureRect(), glm::ivec4(0, 40, 1280, 720));
    EXPECT_EQ(window->pictureTopLeft(), glm::ivec2(0, 40));

    test::TempAssets files;
    files.writePicture("corner.png", 16, 16, {255, 255, 255, 255}, {255, 255, 255, 255});
    ManualClock clock;
    World world(&clock);
    RenderSystem& system = install(world, *window, files.assets());
    GameObject& eye = world.createObject("camera");
    eye.transform().setPosition({0, 0, -10});
    auto* camera = eye.addComponent<Camera>();
    camera->orthographicSize = 180.0f / 2 / 32;  // the design's 180 rows at 32 pixels a unit
    camera->backgroundColor = {0.2f, 0.6f, 0.4f, 1};
    // White squares whose outer corners touch the picture's top-left and bottom-right corners.
    for (glm::vec3 at : {glm::vec3(-5 + 0.25f, 2.8125f - 0.25f, 0), glm::vec3(5 - 0.25f, -2.8125f + 0.25f, 0)}) {
        GameObject& square = world.createObject("corner");
        square.transform().setPosition(at);
        square.addComponent<SpriteRenderer>()->sprite = loadSprite(files.assets(), "corner.png");
    }
    clock.advance(1.0 / 60);
    world.tick();
    EXPECT_EQ(screenSize(), glm::ivec2(1280, 720)) << "the game draws the picture, not the window";

    auto& device = static_cast<GLDevice&>(system.device());
    auto picture = device.readScreen();
    auto screen = device.readWindow();
    ASSERT_TRUE(picture && screen);
    ASSERT_EQ(glm::ivec2(picture->width, picture->height), glm::ivec2(1280, 720));
    ASSERT_EQ(glm::ivec2(screen->width, screen->height), glm::ivec2(1280, 800));
    EXPECT_EQ(picture->at(0, 0), glm::u8vec4(255, 255, 255, 255)) << "the top-left corner is drawn";
    EXPECT_EQ(picture->at(1279, 719), glm::u8vec4(255, 255, 255, 255)) << "the bottom-right corner is drawn";

    // Image rows run from the top. Bars: rows 0..39 and 760..799, black, edge to edge.
    int wrongBarPixels = 0, cutPixels = 0;
    for (int y = 0; y < 800; ++y) {
        for (int x = 0; x < 1280; ++x) {
            glm::u8vec4 shown = screen->at(x, y);
            if (y < 40 || y >= 760) {
                wrongBarPixels += shown != glm::u8vec4(0, 0, 0, 255);
            } else {
                cutPixels += shown != picture->at(x, y - 40);
            }
        }
    }
    EXPECT_EQ(wrongBarPixels, 0);
    EXPECT_EQ(cutPixels, 0) << "the picture appears pixel for pixel between the bars";
}

}  // namespace
}  // namespace hm::render
