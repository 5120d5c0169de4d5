#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"

namespace hm::render {
namespace {

int brightness(glm::u8vec4 c) {
    return c.r + c.g + c.b;
}

// The proof scene from the game's own content, drawn off-screen at 1280x720 and captured after a few
// frames: the corridor under its lights, the characters, and the dialogue box of Chinese text.
TEST(ProofScene, ScreenshotShowsLitCorridorAndDialogueText) {
    Assets::setMainRoot(HM_SOURCE_ASSETS);
    WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.offscreen = true;
    config.vsync = false;
    auto window = Window::open(config);
    ASSERT_TRUE(window);
    ManualClock clock;
    World world(&clock);
    auto& scenes = world.addSystem<SceneManager>(world, Assets::main());
    RenderSystem& render = install(world, *window, Assets::main());
    ui::install(world, window.get());
    ASSERT_TRUE(scenes.loadFile("scenes/render-proof.json"));
    for (int i = 0; i < 4; ++i) {
        clock.advance(1.0 / 60);
        world.tick();
    }
    // As a headless run ends: the capture comes after the last frame.
    std::string path = ::testing::TempDir() + "render-proof.png";
    bool ok = false;
    render.requestScreenshot(path, [&](bool success, const std::string&) { ok = success; });
    render.finishScreenshots();
    ASSERT_TRUE(ok);
    Assets files(::testing::TempDir());
    auto bytes = files.readBytes("render-proof.png");
    ASSERT_TRUE(bytes);
    auto shot = decodeImage(*bytes);
    ASSERT_TRUE(shot);
    auto at = [&](int x, int y) { return shot->at(x, shot->height - 1 - y); };  // y from the bottom

    // The dialogue box: a pale frame from (461, 28), a dark panel inside, bright and amber text on it.
    glm::u8vec4 frame = at(462, 29);
    EXPECT_NEAR(frame.r, 0x78, 4);
    EXPECT_NEAR(frame.b, 0xA0, 4);
    EXPECT_LT(brightness(at(480, 40)), 90);
    int white = 0, amber = 0;
    for (int y = 28; y < 28 + 196; ++y) {
        for (int x = 461; x < 1280 - 48; ++x) {
            glm::u8vec4 c = at(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
            if (c.r > 200 && c.g > 140 && c.g < 220 && c.b < 140) ++amber;
        }
    }
    EXPECT_GT(white, 2000) << "the line of text";
    EXPECT_GT(amber, 200) << "the speaker's name";

    // The lamp lights the wall beside 林安 far more than the same wall across the corridor.
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    glm::vec3 nearLamp = camera->worldToScreenPoint({-2.0f, -0.5f, 0});
    glm::vec3 farWall = camera->worldToScreenPoint({3.5f, -0.4f, 0});
    EXPECT_GT(brightness(at(int(nearLamp.x), int(nearLamp.y))),
              2 * brightness(at(int(farWall.x), int(farWall.y))));
    // Her coat is pale and lit: brighter than the wall beside her.
    glm::vec3 coat = camera->worldToScreenPoint({-2.6f, -1.0f, 0});
    EXPECT_GT(brightness(at(int(coat.x), int(coat.y))), brightness(at(int(farWall.x), int(farWall.y))));
}

}  // namespace
}  // namespace hm::render
