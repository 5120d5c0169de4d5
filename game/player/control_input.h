#pragma once
#include <string_view>

#include "engine/core/type_registry.h"
#include "game/foundation/input/action_bindings.h"

namespace game {

// One character's input mapping. Its keys are not its own: every query asks the game's action table
// (game/foundation/input/action_bindings.h, screen Play) for the actions of the mapping's `player`,
// so the first player's keys, the second player's disjoint ones and the game controller's buttons are
// written down once, there, and a remap reaches the character at once.
//
// A Keyboard mapping counts the jump, the squat press and the side presses from their buttons only. A
// Joystick mapping also latches the stick's edges once per frame (Update): pushing the stick up jumps,
// pushing it down is a squat press, and each push to a side counts once until the stick comes back.
struct PlayerControlInput {
    enum class Type { Keyboard = 0, Joystick = 1 };

    Type aType = Type::Keyboard;
    // Whose row of the table this mapping reads: 0 for the first player, 1 for the second.
    int player = 0;

    bool JoystickUpTrigger = false, JoystickDownTrigger = false;
    bool JoystickLeftTrigger = false, JoystickRightTrigger = false;
    bool JoystickUpTriggerOnce = false, JoystickDownTriggerOnce = false;
    bool JoystickLeftTriggerOnce = false, JoystickRightTriggerOnce = false;
    bool oldLeftMove = false, oldRightMove = false;

    // Once per frame, before the queries: the stick's edges.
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

    // Any of the action's bindings went down this frame / is held.
    bool down(InputAction action) const;
    bool held(InputAction action) const;
    // The first button bound to the action (for hints such as the die screen's), "" when none.
    std::string_view keyName(InputAction action) const;

  private:
    bool stick(InputAction action) const;
};

}  // namespace game

namespace hm {

// {"aType": 1, "player": 1}: members left out keep their defaults. Keys are bound in the action table,
// not per character; a key name here is refused with a pointer there.
template <>
struct FieldCodec<game::PlayerControlInput> {
    static bool read(const Json& j, game::PlayerControlInput& out, const RefResolver& refs,
                     std::string& error);
};

}  // namespace hm
