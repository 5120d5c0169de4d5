#pragma once
#include <string>

#include "engine/core/type_registry.h"

namespace game {

// One character's input mapping by key name. Keyboard mappings read keys; Joystick mappings read the
// movement from two axes (an axis name with a leading "-" reads that axis negated, so "-lefty" grows
// upwards) and latch the stick's edges once per frame in Update. Buttons are key names either way
// ("controller a", "controller 2 a", "j").
//
// `Device` names the game controller (device slot 1..4) the mapping belongs to. A keyboard mapping with
// a device also reads that pad in the standard layout (stick and d-pad move, A jumps, X examines, right
// shoulder attacks, left shoulder aims, Y heals, right stick press super-jumps, back separates, B rolls),
// beside its keys, so two pads keep two players apart and a pad pulled out leaves its player on the keys.
// A joystick mapping whose pad is pulled out falls back to its player's keyboard mapping with the same
// device, so the pad works again when it comes back. Both changes are logged.
struct PlayerControlInput {
    enum class Type { Keyboard = 0, Joystick = 1 };

    Type aType = Type::Keyboard;
    int Device = 0;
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
    bool devicePresent = false;  // the pad of `Device` as the last Update found it

    // The default mapping of the first player, the disjoint one of the second (arrows and the number
    // pad), and a game controller's: any pad's, or the pad in one device slot.
    static PlayerControlInput firstKeyboard();
    static PlayerControlInput secondKeyboard();
    static PlayerControlInput gameController(int device = 0);
    // The keyboard mapping of player `index` (0 or 1).
    static PlayerControlInput keyboardFor(int index);

    // Once per frame, before the queries: the stick's edges, and the device coming and going.
    // `playerIndex` names the player in log lines and picks the keyboard a joystick mapping falls back to.
    void Update(int playerIndex = 0);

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
    bool SurveyDown() const;
    bool AttackDown() const;
    bool SwitchAimModeDown() const;
    bool SwitchAimModeHeld() const;
    bool AddHpDown() const;
    bool AddHpHeld() const;

    // Plain key tests by name, through the engine's input; false without one.
    static bool held(const std::string& key);
    static bool down(const std::string& key);

  private:
    struct Stick {
        bool left = false, right = false, up = false, down = false, stillX = true, stillY = true;
    };
    struct PadNames;
    static const PadNames& pad(int device);
    bool padOn() const;
    float axisX() const;
    float axisY() const;
    Stick stick() const;
    bool padDown(std::string PadNames::*button) const;
    bool padHeld(std::string PadNames::*button) const;
};

}  // namespace game

namespace hm {

// {"aType": 1, "LeftMove": "left", ...}: members left out keep the first player's defaults.
template <>
struct FieldCodec<game::PlayerControlInput> {
    static bool read(const Json& j, game::PlayerControlInput& out, const RefResolver& refs,
                     std::string& error);
};

}  // namespace hm
