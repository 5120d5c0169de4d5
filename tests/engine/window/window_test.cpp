#include "engine/window/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<hm::Window> openSmall() {
    hm::WindowConfig config;
    config.width = 64;
    config.height = 48;
    config.offscreen = true;
    config.vsync = false;
    return hm::Window::open(config);
}

TEST(Window, OffscreenHasRealCoreContextThatDraws) {
    auto window = openSmall();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->offscreen());
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_EQ(window->size(), glm::ivec2(64, 48));

    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    window->swap();
}

TEST(Window, QuitEventReachesListenersAndRequestsQuit) {
    auto window = openSmall();
    ASSERT_TRUE(window);
    std::vector<Uint32> seen, seenByRemoved;
    window->addListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    int removed = window->addListener([&](const SDL_Event& e) { seenByRemoved.push_back(e.type); });
    window->removeListener(removed);

    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    window->pollEvents();
    EXPECT_FALSE(window->quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->pollEvents();
    EXPECT_TRUE(window->quitRequested());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_USEREVENT), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end());
    EXPECT_TRUE(seenByRemoved.empty());
}

TEST(Window, ScreenModesAreSortedSmallestFirstAndBadResolutionRefused) {
    auto window = openSmall();
    ASSERT_TRUE(window);
    auto modes = window->screenModes();
    for (size_t i = 1; i < modes.size(); ++i) {
        EXPECT_LE(modes[i - 1].width, modes[i].width);
        EXPECT_FALSE(modes[i - 1] == modes[i]);
    }
    EXPECT_FALSE(window->setResolution(0, 100, false));
    EXPECT_TRUE(window->setResolution(80, 60, false));
    EXPECT_EQ(window->size(), glm::ivec2(80, 60));
}

TEST(Window, CursorAndTextCompositionSwitchBothWays) {
    auto window = openSmall();
    ASSERT_TRUE(window);
    for (bool on : {false, true, false}) {
        window->setCursorVisible(on);
        EXPECT_EQ(window->cursorVisible(), on);
        window->setTextComposition(on);
        EXPECT_EQ(window->textComposition(), on);
    }
}

}  // namespace
