#pragma once
#include <string>

#include "engine/core/type_registry.h"

namespace game {

// One character's input mapping by key name. Keyboard mappings read keys; Joystick mappings read the
// movement from two axes (an axis name with a leading "-" reads that axis negated, so "-lefty" grows
// upwards) and latch the stick's edges once per frame in Update. Buttons are key names either way
// ("controller a", "j").
struct PlayerControlInput {
    enum class Type { Keyboard = 0, Joystick = 1 };

    Type aType = Type::Keyboard;
    float JoystickAxisSmall = 0.2f;
    std::string JoystickAxisX = "leftx";
    std::string JoystickAxisY = "-lefty";
    std::string JoystickRoll = "controller b";
    std::string LeftMove = "a";
    std::string RightMove = "d";
    std::string UpMove = "w";
    std::string DownMove = "s";
    std::string Squat = "s";
    std::string Jump = "space";
    std::string Survey = "e";
    std::string Attack_ = "j";
    std::string SwitchAimMode = "k";
    std::string AddHp = "o";
    std::string SwitchSuperJump = "i";
    std::string Space = "space";
    std::string Roll = "l";

    bool JoystickUpTrigger = false, JoystickDownTrigger = false;
    bool JoystickLeftTrigger = false, JoystickRightTrigger = false;
    bool JoystickUpTriggerOnce = false, JoystickDownTriggerOnce = false;
    bool JoystickLeftTriggerOnce = false, JoystickRightTriggerOnce = false;
    bool oldLeftMove = false, oldRightMove = false;

    // The default mapping of the first player, the disjoint one of the second (arrows and the keys
    // around the right shift), and a game controller's.
    static PlayerControlInput firstKeyboard();
    static PlayerControlInput secondKeyboard();
    static PlayerControlInput gameController();

    // Once per frame, before the queries: the joystick's edges.
    void Update();

    bool IsLeftMove() const;
    bool IsRightMove() const;
    bool IsUp() const;
    bool IsDown() const;
    bool IsSquat() const;
    bool UpOneceDown() const;
    bool DownOneceDown() const;
    bool LeftOneceDown() const;
    bool RightOneceDown() const;
    bool IsLeftMoveDown() const;
    bool IsRightMoveDown() const;
    bool NoJumpAndSquat() const;
    bool NoLeftAndRight() const;
    bool IsJump() const;
    bool IsKeyDownSwitchSuperJump() const;
    bool IsSpaceDown() const;
    bool IsSpacing() const;
    bool IsRollDown() const;
    bool AnyKeyDown() const;

    // Plain key tests by name, through the engine's input; false without one.
    static bool held(const std::string& key);
    static bool down(const std::string& key);

  private:
    float axisX() const;
    float axisY() const;
};

}  // namespace game

namespace hm {

// {"aType": 1, "LeftMove": "left", ...}: members left out keep the first player's defaults.
template <>
struct FieldCodec<game::PlayerControlInput> {
    static bool read(const Json& j, game::PlayerControlInput& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
