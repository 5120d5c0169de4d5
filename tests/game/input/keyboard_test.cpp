/*
 * Checks the keyboard sensors, the proxies that let one key name stand for another, and the mouse
 * readers. Tests feed raw presses and movements into the engine's input, begin a frame, and then
 * read through the game's own functions. The proxy table is static, so the fixture empties it
 * around each test. Log lines are collected because the proxy messages are part of what is
 * expected.
 */
#include "game/foundation/input/keyboard.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/foundation/input/mouse.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        keyboard::Proxy::Converter.clear();
        // The sink writes into this fixture's list, so it has to be removed before the fixture is
        // gone.
        sink_ = hm::log::addSink([this](hm::log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        hm::log::removeSink(sink_);
        keyboard::Proxy::Converter.clear();
    }
    // The key is not released, so it stays down through later frames until the test lets it go.
    void hold(SDL_Scancode key) {
        input.press(key);
        input.beginFrame();
    }

    hm::input::Input input;
    std::vector<std::string> lines;
    int sink_ = 0;
};

TEST_F(KeyboardTest, SensorsAskThePlatformByEdgeAndLevel) {
    std::vector<std::string> asked;
    // The sensor asks this function instead of the engine, which reveals the names it looks up and
    // their order.
    keyboard::KeySensor spy([&](const std::string& key) {
        asked.push_back(key);
        return key == "right shift";
    });
    EXPECT_FALSE(spy["q"]);
    EXPECT_TRUE(spy.Shift());  // only the right shift key is held
    // The left key is asked first, and the right one only because the left said no.
    EXPECT_EQ(asked, (std::vector<std::string>{"q", "left shift", "right shift"}));

    hold(SDL_SCANCODE_Q);
    EXPECT_TRUE(keyboard::DownMoment["q"]);
    EXPECT_TRUE(keyboard::Pressing["q"]);
    input.release(SDL_SCANCODE_Q);
    input.beginFrame();
    EXPECT_FALSE(keyboard::DownMoment["q"]);
    EXPECT_FALSE(keyboard::Pressing["q"]);
    EXPECT_TRUE(keyboard::UpMoment["q"]);
}

TEST_F(KeyboardTest, ProxiesMapActionNamesOntoRealKeys) {
    hold(SDL_SCANCODE_A);
    // "attack" is not a real key, so holding A means nothing until a proxy links them.
    EXPECT_FALSE(keyboard::Pressing["attack"]);

    keyboard::Proxy::AddConvertKey("attack", "a");
    EXPECT_TRUE(keyboard::Pressing["attack"]);
    keyboard::Proxy::AddConvertKey("attack", "j");
    // The second proxy replaced the first: A is still held but no longer counts.
    EXPECT_FALSE(keyboard::Pressing["attack"]);
    EXPECT_EQ(keyboard::Proxy::GetRealKey("attack"), "j");

    keyboard::Proxy::ResetAll();
    EXPECT_EQ(keyboard::Proxy::GetRealKey("attack"), "attack");
    EXPECT_FALSE(keyboard::Pressing["attack"]);

    // The whole list is compared, so the lookups in between must not have logged anything.
    EXPECT_EQ(lines, (std::vector<std::string>{"keyboard:[attack]代理[a]",
                                               "keyboard:[attack]已經代理，將會去除舊的更換成新的[j]",
                                               "keyboard:清除所有代理按鍵"}));
}

TEST_F(KeyboardTest, ProxiesResolveOnceAndApplyToFixedNames) {
    keyboard::Proxy::AddConvertKey("jump", "dash");
    keyboard::Proxy::AddConvertKey("dash", "space");
    hold(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(keyboard::Pressing["jump"]);  // "dash" is not followed further
    EXPECT_TRUE(keyboard::Pressing["dash"]);

    keyboard::Proxy::AddConvertKey("return", "e");
    hold(SDL_SCANCODE_E);
    // Enter() asks for "return" and so goes through the proxy to "e", while Space() still sees the
    // space key held since above.
    EXPECT_TRUE(keyboard::Pressing.Enter());
    EXPECT_TRUE(keyboard::Pressing.Space());
    EXPECT_FALSE(keyboard::Pressing.Esc());
}

TEST_F(KeyboardTest, MouseButtonsAndPointer) {
    input.setScreenSize({400, 200});
    input.press(hm::input::kMouseBase + 2);
    input.moveMouse({100, 50});  // window pixels, origin top left
    input.scroll(1);
    input.beginFrame();

    EXPECT_TRUE(mouse::button::DownMoment::Middle());
    EXPECT_FALSE(mouse::button::DownMoment::Right());
    EXPECT_TRUE(mouse::button::pressing::Middle());
    // ScreenPixel counts y from the bottom, 200 - 50 = 150; the GUI readers keep the top left
    // origin. A quarter of the screen is 5 on the grid of 20.
    EXPECT_EQ(mouse::position::ScreenPixel(), glm::vec2(100, 150));
    EXPECT_EQ(mouse::position::GUIPixel(), glm::vec2(100, 50));
    EXPECT_EQ(mouse::position::GUIMultiply(), glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(mouse::position::GUIMax(), glm::vec2(5, 5));
    EXPECT_TRUE(mouse::wheel::Rolling());

    input.release(hm::input::kMouseBase + 2);
    input.beginFrame();
    EXPECT_TRUE(mouse::button::UpMoment::Middle());
    // Scrolling belongs to the frame it came in and is gone by the next one.
    EXPECT_FALSE(mouse::wheel::Rolling());
}

TEST_F(KeyboardTest, PointerInTheWorldOfTheMainCamera) {
    hm::test::ManualWorld w;
    EXPECT_EQ(mouse::position::World(), glm::vec2(0, 0));  // no camera

    hm::render::setScreenSize({400, 200});
    input.setScreenSize({400, 200});
    hm::GameObject& eye = w.world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({3, 1, -10});
    eye.addComponent<hm::render::Camera>()->orthographicSize = 5;  // 10 units tall, 20 wide
    input.moveMouse({300, 50});                                    // right half, upper half
    input.beginFrame();
    // x 300 of 400 is a quarter of the width right of centre, 5 of 20 units; y 50 of 200 is a
    // quarter above it, 2.5 of 10. Both are added to the camera's position.
    glm::vec2 p = mouse::position::World();
    EXPECT_NEAR(p.x, 3 + 5, 1e-3f);
    EXPECT_NEAR(p.y, 1 + 2.5f, 1e-3f);
}

}  // namespace
}  // namespace game
