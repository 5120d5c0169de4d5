// A player's mapping over the action table: each player's row, remaps, its game controller (the
// stick's latches, two pads kept apart, a pad pulled out mid-game) and what scene files may say.
#include "game/player/control_input.h"

#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

// Connecting in this order gives the pads the numbers 1 and 2, which the tests use in axis names
// such as "controller 1 leftx" and in controllerButton(2, 0).
struct Pads {
    hm::input::Input input;
    Pads() {
        input.connectDevice(hm::input::Devices::Kind::Controller, "first pad");
        input.connectDevice(hm::input::Devices::Kind::Controller, "second pad");
    }
    // beginFrame comes first, because it turns the presses made since the last frame into this
    // frame's edges, which Update then reads. A second mapping in the same frame is updated by a
    // direct call to its Update; going through here again would begin another frame and lose the
    // edges.
    void frame(PlayerControlInput& m, int player = 0) {
        input.beginFrame();
        m.Update(player);
    }
};

TEST(PlayerControlInput, AStickPushIsOneEdgeAndIsArmedAgainOnlyAtRest) {
    Pads pads;
    PlayerControlInput m = PlayerControlInput::gameController(1);
    // y is written with up as positive, so 0.9 is a push up and -0.9 a push down. The three flags
    // are the edges expected in that one frame.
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
    // One mapping runs through all the rows and carries its latches from one to the next, so the
    // rows can't be reordered or run alone: the fourth row expects no edge only because the third
    // stopped at 0.3 instead of 0.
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
    // Both mappings start as keyboard ones and are then given a pad, so keys and pad are heard
    // together. That is what the second half of the test relies on.
    lin.Device = 1;
    zhou.Device = 2;
    pads.input.press(hm::input::controllerButton(2, 0));  // the second pad's A
    pads.input.setAxis("controller 1 leftx", 1);
    pads.frame(lin, 0);
    // Updated without a new beginFrame, so both players see the same frame and the A press is
    // still an edge for either of them.
    zhou.Update(1);
    EXPECT_TRUE(zhou.IsJump());
    EXPECT_FALSE(lin.IsJump());
    EXPECT_TRUE(lin.IsRightMove());
    EXPECT_FALSE(zhou.IsRightMove());
    // The keys still work beside the pads, each player's own.
    pads.input.press(*hm::input::buttonIndex("a"));
    pads.input.press(*hm::input::buttonIndex("[2]"));
    // The first pad's stick is still at 1 from the frame before, so left and right are both asked
    // for here. Only the left query is checked, which shows that the key is heard while the stick
    // is pushed.
    pads.frame(lin, 0);
    zhou.Update(1);
    EXPECT_TRUE(lin.IsLeftMove());
    EXPECT_TRUE(zhou.AttackDown());
    EXPECT_FALSE(lin.AttackDown());
}

// The mapping goes from pad to keys and back within Update, so each change of device is followed
// by a frame before anything is asked of it.
TEST(PlayerControlInput, APadPulledOutLeavesItsPlayerOnTheKeysWithALogLine) {
    hm::test::LogCapture log;
    Pads pads;
    PlayerControlInput zhou = PlayerControlInput::gameController(2);
    pads.frame(zhou, 1);
    // The log counts players from 1, while Update takes an index from 0: index 1 is 玩家2.
    EXPECT_TRUE(log.contains("玩家2使用手把2"));
    pads.input.press(hm::input::controllerButton(2, 0));
    pads.frame(zhou, 1);
    EXPECT_TRUE(zhou.IsJump());
    // Button A is still down when the pad goes. IsJump has to turn false all the same, or the
    // character would be left with a jump key nobody can release.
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
    // The mapping waits for pad number 2, so the reconnected pad must get that number again; with
    // another one the press below would go unheard. The right key was released first, so that only
    // the pad can answer IsRightMove.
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
        // A new frame without a new press turns the key from pressed to held.
        input.beginFrame();
        m.Update();
        EXPECT_FALSE(m.AnyKeyDown()) << "held is not pressed again";
        input.release(*hm::input::buttonIndex(key));
    }
}

// The bindings table is shared by the whole process, so it is reset on both sides of each test: a
// remap made here must not reach the next test, nor one made elsewhere reach this one.
class ControlInputTest : public ::testing::Test {
  protected:
    void SetUp() override { ActionBindings::current().resetToDefaults(); }
    void TearDown() override { ActionBindings::current().resetToDefaults(); }
    // One frame with the button held from this frame on.
    void press(const std::string& name) {
        input.press(*hm::input::buttonIndex(name));
        frame();
    }
    // Runs a frame as well, so that the release has been seen before the next press; otherwise the
    // next query could still find the old key down.
    void release(const std::string& name) {
        input.release(*hm::input::buttonIndex(name));
        frame();
    }
    void stick(const char* axis, float value) {
        input.setAxis(axis, value);
        frame();
    }
    // Updates just the fixture's two mappings. A mapping made inside a test has to be updated by
    // hand after this, in the same frame.
    void frame() {
        input.beginFrame();
        for (PlayerControlInput* m : {&first, &second}) m->Update();
    }

    hm::input::Input input;
    // The default mapping plays the first row of the table; the second is given player index 1 and
    // so the other row.
    PlayerControlInput first, second{PlayerControlInput::Type::Keyboard, 1};
};

// Each query answers to its player's key of the table and to no key of the other player.
TEST_F(ControlInputTest, EachPlayerAnswersToItsOwnRowOfTheTable) {
    using Q = std::function<bool(const PlayerControlInput&)>;
    // query only labels the trace. ask holds either a pointer to a member or a lambda, so that
    // queries taking an argument, like held, fit the same table.
    struct Case {
        const char* query;
        Q ask;
        const char* firstKey;
        const char* secondKey;
    };
    const Case cases[] = {
        {"IsLeftMove", &PlayerControlInput::IsLeftMove, "a", "left"},
        {"IsRightMove", &PlayerControlInput::IsRightMove, "d", "right"},
        {"IsUp", &PlayerControlInput::IsUp, "w", "up"},
        {"IsDown", &PlayerControlInput::IsDown, "s", "down"},
        {"IsSquat", &PlayerControlInput::IsSquat, "s", "down"},
        {"UpOneceDown", &PlayerControlInput::UpOneceDown, "space", "[0]"},
        {"DownOneceDown", &PlayerControlInput::DownOneceDown, "s", "down"},
        {"IsKeyDownSwitchSuperJump", &PlayerControlInput::IsKeyDownSwitchSuperJump, "i", "[5]"},
        {"IsSpaceDown", &PlayerControlInput::IsSpaceDown, "space", "[0]"},
        {"IsRollDown", &PlayerControlInput::IsRollDown, "l", "[6]"},
        {"AnyKeyDown by attack", &PlayerControlInput::AnyKeyDown, "j", "[2]"},
        {"AnyKeyDown by heal", &PlayerControlInput::AnyKeyDown, "o", "[4]"},
        {"heal held", [](const PlayerControlInput& m) { return m.held(InputAction::AddHp); }, "o", "[4]"},
    };
    // Each query is asked in the very frame of the press, since the ones for a single press, such
    // as UpOneceDown, are true for that frame alone. Asking the other player each time catches a
    // key that leaks between rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        press(c.firstKey);
        EXPECT_TRUE(c.ask(first));
        EXPECT_FALSE(c.ask(second));
        release(c.firstKey);
        press(c.secondKey);
        EXPECT_TRUE(c.ask(second));
        EXPECT_FALSE(c.ask(first));
        release(c.secondKey);
    }
    EXPECT_EQ(first.keyName(InputAction::Jump), "space");
    EXPECT_EQ(second.keyName(InputAction::Roll), "[6]");
}

TEST_F(ControlInputTest, ARemapReachesTheMapping) {
    // The new list replaces the old one for player 0, so space is no longer a jump key.
    // IsSpaceDown still answers to it, which shows that it does not follow the jump's binding.
    ASSERT_TRUE(ActionBindings::current().set(0, InputAction::Jump, {Binding::button("k")}));
    press("k");
    EXPECT_TRUE(first.UpOneceDown());
    release("k");
    press("space");
    EXPECT_FALSE(first.UpOneceDown());
    EXPECT_TRUE(first.IsSpaceDown()) << "only the jump moved";
    EXPECT_EQ(first.keyName(InputAction::Jump), "k");
}

// Without a device named the first player hears any pad and the second none; a key held for climbing is
// never a stick push, and a push to a side counts once for AnyKeyDown however long it is held.
TEST_F(ControlInputTest, PadsWithoutADeviceAndTheStickPushes) {
    press("controller b");
    EXPECT_TRUE(first.IsRollDown());
    EXPECT_FALSE(second.IsRollDown());
    release("controller b");

    // This mapping is not in the fixture's list, hence the extra Update after each press or stick
    // move.
    PlayerControlInput pad = PlayerControlInput::gameController();
    press("w");
    pad.Update();
    EXPECT_TRUE(pad.IsUp());
    EXPECT_FALSE(pad.UpOneceDown());
    release("w");

    int downs = 0;
    // The push from 0 to 0.7 is the only edge; 0.8 and 1.0 are the same push carried further, and
    // 0 ends it. The sum over the five frames is therefore 1.
    for (float x : {0.0f, 0.7f, 0.8f, 1.0f, 0.0f}) {
        stick("leftx", x);
        pad.Update();
        downs += pad.IsRightMoveDown();
        EXPECT_EQ(pad.AnyKeyDown(), pad.IsRightMoveDown());
        EXPECT_FALSE(second.IsRightMove()) << "the second player has no pad";
    }
    EXPECT_EQ(downs, 1);
}

TEST_F(ControlInputTest, SceneFilesNameTheTypeAndThePlayerButNoKeys) {
    // The codec needs a resolver for object references. These fields hold none, so one that finds
    // nothing is enough.
    struct NoRefs : hm::RefResolver {
        hm::Object* find(const hm::Json&) const override { return nullptr; }
    } refs;
    std::string error;
    PlayerControlInput m;
    ASSERT_TRUE(
        hm::FieldCodec<PlayerControlInput>::read(hm::Json{{"aType", 1}, {"player", 1}}, m, refs, error))
        << error;
    EXPECT_EQ(m.aType, PlayerControlInput::Type::Joystick);
    EXPECT_EQ(m.player, 1);
    // Keys belong to the action table, so a scene that names one is refused, and the error has to
    // point the reader to that table.
    EXPECT_FALSE(hm::FieldCodec<PlayerControlInput>::read(hm::Json{{"LeftMove", "left"}}, m, refs, error));
    EXPECT_NE(error.find("action table"), std::string::npos) << error;
    // Player indices are 0 and 1, so 2 is the first value out of range.
    EXPECT_FALSE(hm::FieldCodec<PlayerControlInput>::read(hm::Json{{"player", 2}}, m, refs, error));
    EXPECT_EQ(m.player, 1) << "a refused value changes nothing";
}

}  // namespace
}  // namespace game::test
