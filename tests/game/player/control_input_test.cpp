#include "game/player/control_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/buttons.h"
#include "engine/input/input.h"

namespace game {
namespace {

class ControlInputTest : public ::testing::Test {
  protected:
    void SetUp() override { ActionBindings::current().resetToDefaults(); }
    void TearDown() override { ActionBindings::current().resetToDefaults(); }
    // One frame with the button held from this frame on.
    void press(const std::string& name) {
        input.press(*hm::input::buttonIndex(name));
        frame();
    }
    void release(const std::string& name) {
        input.release(*hm::input::buttonIndex(name));
        frame();
    }
    void stick(const char* axis, float value) {
        input.setAxis(axis, value);
        frame();
    }
    void frame() {
        input.beginFrame();
        for (PlayerControlInput* m : {&first, &second}) m->Update();
    }

    hm::input::Input input;
    PlayerControlInput first, second{PlayerControlInput::Type::Keyboard, 1};
};

// Each query answers to its player's key of the table and to no key of the other player.
TEST_F(ControlInputTest, EachPlayerAnswersToItsOwnRowOfTheTable) {
    using Q = std::function<bool(const PlayerControlInput&)>;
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
    ASSERT_TRUE(ActionBindings::current().set(0, InputAction::Jump, {Binding::button("k")}));
    press("k");
    EXPECT_TRUE(first.UpOneceDown());
    release("k");
    press("space");
    EXPECT_FALSE(first.UpOneceDown());
    EXPECT_TRUE(first.IsSpaceDown()) << "only the jump moved";
    EXPECT_EQ(first.keyName(InputAction::Jump), "k");
}

// The controller's stick moves both kinds of mapping; only a Joystick mapping jumps by pushing it up,
// and each push counts once until the stick comes back.
TEST_F(ControlInputTest, AJoystickMappingLatchesTheSticksEdges) {
    PlayerControlInput pad{PlayerControlInput::Type::Joystick, 0};
    struct Frame {
        float lefty;
        bool jump;
    };
    const Frame frames[] = {{-0.1f, false}, {-1.0f, true}, {-1.0f, false}, {-0.6f, false},
                            {0.0f, false},  {-0.9f, true}, {0.0f, false}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.lefty);
        stick("lefty", f.lefty);
        pad.Update();
        EXPECT_EQ(pad.UpOneceDown(), f.jump);
        EXPECT_FALSE(first.UpOneceDown()) << "a keyboard mapping ignores the stick's edges";
        EXPECT_EQ(first.IsUp(), f.lefty < -0.2f) << "but climbs with it";
    }
    // Holding the climb key is no jump for a Joystick mapping.
    press("w");
    pad.Update();
    EXPECT_TRUE(pad.IsUp());
    EXPECT_FALSE(pad.UpOneceDown());
    release("w");

    // A push to the side counts once for AnyKeyDown, however long it is held.
    int downs = 0;
    for (float x : {0.0f, 0.7f, 0.8f, 1.0f, 0.0f}) {
        stick("leftx", x);
        pad.Update();
        downs += pad.IsRightMoveDown();
        EXPECT_EQ(pad.AnyKeyDown(), pad.IsRightMoveDown());
    }
    EXPECT_EQ(downs, 1);
    // The controller's buttons are the first player's: B rolls.
    press("controller b");
    EXPECT_TRUE(pad.IsRollDown());
    EXPECT_TRUE(first.IsRollDown());
    EXPECT_FALSE(second.IsRollDown());
}

TEST_F(ControlInputTest, SceneFilesNameTheTypeAndThePlayerButNoKeys) {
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
    EXPECT_FALSE(hm::FieldCodec<PlayerControlInput>::read(hm::Json{{"LeftMove", "left"}}, m, refs, error));
    EXPECT_NE(error.find("action table"), std::string::npos) << error;
    EXPECT_FALSE(hm::FieldCodec<PlayerControlInput>::read(hm::Json{{"player", 2}}, m, refs, error));
    EXPECT_EQ(m.player, 1) << "a refused value changes nothing";
}

}  // namespace
}  // namespace game
