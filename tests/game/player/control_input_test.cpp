// A player's mapping with its game controller: the stick's latches, two pads kept apart, and a pad
// pulled out mid-game.
#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "game/player/control_input.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

struct Pads {
    hm::input::Input input;
    Pads() {
        input.connectDevice(hm::input::Devices::Kind::Controller, "first pad");
        input.connectDevice(hm::input::Devices::Kind::Controller, "second pad");
    }
    void frame(PlayerControlInput& m, int player = 0) {
        input.beginFrame();
        m.Update(player);
    }
};

TEST(PlayerControlInput, AStickPushIsOneEdgeAndIsArmedAgainOnlyAtRest) {
    Pads pads;
    PlayerControlInput m = PlayerControlInput::gameController(1);
    struct Step {
        float y, x;
        bool upOnce, downOnce, leftOnce;
    };
    // Up pushed and held, eased off but not to rest (no new edge), back to rest, pushed again; then
    // down, and a left push.
    const Step steps[] = {
        {0.9f, 0, true, false, false},  {0.9f, 0, false, false, false}, {0.3f, 0, false, false, false},
        {0.9f, 0, false, false, false}, {0, 0, false, false, false},    {0.9f, 0, true, false, false},
        {0, 0, false, false, false},    {-0.9f, 0, false, true, false}, {-0.9f, 0, false, false, false},
        {0, -0.9f, false, false, true}, {0, -0.9f, false, false, false}};
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        pads.input.setAxis("controller 1 lefty", -s.y);  // SDL's stick grows downwards
        pads.input.setAxis("controller 1 leftx", s.x);
        pads.frame(m);
        EXPECT_EQ(m.UpOneceDown(), s.upOnce);
        EXPECT_EQ(m.DownOneceDown(), s.downOnce);
        EXPECT_EQ(m.LeftOneceDown(), s.leftOnce);
    }
}

TEST(PlayerControlInput, TwoPadsDriveTwoPlayersWithTheirButtonsKeptApart) {
    Pads pads;
    PlayerControlInput lin = PlayerControlInput::firstKeyboard(), zhou = PlayerControlInput::secondKeyboard();
    lin.Device = 1;
    zhou.Device = 2;
    pads.input.press(hm::input::controllerButton(2, 0));  // the second pad's A
    pads.input.setAxis("controller 1 leftx", 1);
    pads.frame(lin, 0);
    zhou.Update(1);
    EXPECT_TRUE(zhou.IsJump());
    EXPECT_FALSE(lin.IsJump());
    EXPECT_TRUE(lin.IsRightMove());
    EXPECT_FALSE(zhou.IsRightMove());
    // The keys still work beside the pads, each player's own.
    pads.input.press(*hm::input::buttonIndex("a"));
    pads.input.press(*hm::input::buttonIndex("[2]"));
    pads.frame(lin, 0);
    zhou.Update(1);
    EXPECT_TRUE(lin.IsLeftMove());
    EXPECT_TRUE(zhou.AttackDown());
    EXPECT_FALSE(lin.AttackDown());
}

TEST(PlayerControlInput, APadPulledOutLeavesItsPlayerOnTheKeysWithALogLine) {
    hm::test::LogCapture log;
    Pads pads;
    PlayerControlInput zhou = PlayerControlInput::gameController(2);
    pads.frame(zhou, 1);
    EXPECT_TRUE(log.contains("玩家2使用手把2"));
    pads.input.press(hm::input::controllerButton(2, 0));
    pads.frame(zhou, 1);
    EXPECT_TRUE(zhou.IsJump());
    pads.input.disconnectDevice(2);
    pads.frame(zhou, 1);
    EXPECT_TRUE(log.contains("玩家2的手把2已拔除，改用鍵盤"));
    EXPECT_EQ(zhou.aType, PlayerControlInput::Type::Keyboard);
    EXPECT_FALSE(zhou.IsJump());
    pads.input.press(*hm::input::buttonIndex("right"));
    pads.frame(zhou, 1);
    EXPECT_TRUE(zhou.IsRightMove()) << "the second player's keys";
    // Plugged back in, the pad drives again.
    pads.input.release(*hm::input::buttonIndex("right"));
    ASSERT_EQ(pads.input.connectDevice(hm::input::Devices::Kind::Controller, "second pad"), 2);
    pads.input.press(hm::input::controllerButton(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    pads.frame(zhou, 1);
    EXPECT_TRUE(zhou.IsRightMove());
}

TEST(PlayerControlInput, EachDirectionKeyPressedCountsAsAnyKeyOnce) {
    hm::input::Input input;
    PlayerControlInput m = PlayerControlInput::firstKeyboard();
    for (const char* key : {"a", "d"}) {
        SCOPED_TRACE(key);
        input.press(*hm::input::buttonIndex(key));
        input.beginFrame();
        m.Update();
        EXPECT_TRUE(m.AnyKeyDown());
        input.beginFrame();
        m.Update();
        EXPECT_FALSE(m.AnyKeyDown()) << "held is not pressed again";
        input.release(*hm::input::buttonIndex(key));
    }
}

}  // namespace
}  // namespace game::test
