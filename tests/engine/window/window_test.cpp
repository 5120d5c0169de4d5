/*
 * Opens small off-screen windows and checks drawing, event delivery, resolution, cursor and
 * composition switches, and the key rule for full screen. A test that needs a window opens its own
 * and asserts it before use, since opening can yield null. Events take SDL's real path: a test
 * pushes one on the queue, then pollEvents passes it to the listeners.
 */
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
    // epoxy gives the version as ten times the major number plus the minor, so 33 means GL 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_EQ(window->size(), glm::ivec2(64, 48));

    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // The pixel is read before the swap, because the back buffer's contents are undefined after
    // it.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // 0.5 x 255 is 127.5, which may be rounded either way; the full and zero channels are exact.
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
    // Removed before any event is pushed, so even one call to this listener is a failure.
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
    // The lists are searched, not compared whole, because SDL may queue window events of its own
    // between the two pushed here.
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_USEREVENT), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end());
    EXPECT_TRUE(seenByRemoved.empty());
}

TEST(Window, ScreenModesAreSortedSmallestFirstAndBadResolutionRefused) {
    auto window = openSmall();
    ASSERT_TRUE(window);
    auto modes = window->screenModes();
    for (size_t i = 1; i < modes.size(); ++i) {
        // Equal widths are allowed, as two modes may differ in height alone, but the same mode
        // twice running is not. An empty list or a single mode passes.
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
    // Off, on, off covers the change in both directions whatever state the window opens in.
    for (bool on : {false, true, false}) {
        window->setCursorVisible(on);
        EXPECT_EQ(window->cursorVisible(), on);
        window->setTextComposition(on);
        EXPECT_EQ(window->textComposition(), on);
    }
}

TEST(Window, AltEnterAndF11SwitchFullScreenAndNothingElseDoes) {
    auto key = [](SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    };
    struct Case {
        const char* what;
        SDL_Event event;
        bool toggles;
    };
    // Left and right Alt are separate modifier bits, so each has a row. Repeats must not count, or
    // holding F11 would flip the window back and forth.
    const Case cases[] = {
        {"F11", key(SDLK_F11, KMOD_NONE), true},
        {"left Alt+Enter", key(SDLK_RETURN, KMOD_LALT), true},
        {"right Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_RALT), true},
        {"Enter alone confirms in the game", key(SDLK_RETURN, KMOD_NONE), false},
        {"a held key repeating", key(SDLK_F11, KMOD_NONE, 1), false},
        {"the key coming up", key(SDLK_F11, KMOD_NONE, 0, SDL_KEYUP), false},
        {"Alt with another key", key(SDLK_e, KMOD_LALT), false},
    };
    for (const Case& c : cases) EXPECT_EQ(hm::isFullScreenToggle(c.event), c.toggles) << c.what;
}

}  // namespace
