#pragma once
#include <string_view>

#include "engine/core/type_registry.h"
#include "game/foundation/input/action_bindings.h"

namespace game {

// One character's input mapping. Its keys are not its own: every query asks the game's action table
// (game/foundation/input/action_bindings.h, screen Play) for the actions of the mapping's `player`,
// so both players' keys and the game controller's standard layout are written down once, there, and a
// remap reaches the character at once.
//
// A row names keys and pad bindings ("controller a", the left stick). The pad part counts only for the
// mapping's own pad: `Device` names its slot (1..4), and the row's pad names are asked of that slot
// only, so two pads keep two players apart; with no device the first player hears any pad and the
// second none. A mapping with a pad also latches the pad's edges once per frame (Update): pushing the
// stick up jumps, down is a squat press, a push to a side counts once until the stick comes back. A
// Joystick mapping whose pad is pulled out goes on as its player's keyboard mapping, keeping the device,
// so the pad works again when it comes back; both changes are logged.
struct PlayerControlInput {
    enum class Type { Keyboard = 0, Joystick = 1 };

    Type aType = Type::Keyboard;
    // Whose row of the table this mapping reads: 0 for the first player, 1 for the second.
    int player = 0;
    // The pad's device slot, 1..4; 0 for none named.
    int Device = 0;

    bool JoystickUpTrigger = false, JoystickDownTrigger = false;
    bool JoystickLeftTrigger = false, JoystickRightTrigger = false;
    bool JoystickUpTriggerOnce = false, JoystickDownTriggerOnce = false;
    bool JoystickLeftTriggerOnce = false, JoystickRightTriggerOnce = false;
    bool oldLeftMove = false, oldRightMove = false;
    bool devicePresent = false;  // the pad of `Device` as the last Update found it

    // The first player's keys, the second's (the arrows and the number pad), and a game controller's
    // mapping (any pad, or the pad in one device slot).
    static PlayerControlInput firstKeyboard();
    static PlayerControlInput secondKeyboard();
    static PlayerControlInput gameController(int device = 0);
    // The keyboard mapping of player `index` (0 or 1).
    static PlayerControlInput keyboardFor(int index);

    // Once per frame, before the queries: the pad's edges, and the pad coming and going. `playerIndex`
    // names the player in log lines and picks the keys a joystick mapping falls back to.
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
    bool SurveyDown() const { return down(InputAction::Survey); }
    bool AttackDown() const { return down(InputAction::Attack); }
    bool SwitchAimModeDown() const { return down(InputAction::SwitchAimMode); }
    bool SwitchAimModeHeld() const { return held(InputAction::SwitchAimMode); }
    bool AddHpDown() const { return down(InputAction::AddHp); }
    bool AddHpHeld() const { return held(InputAction::AddHp); }

    // Any of the action's bindings (its pad's only while the mapping has one) went down this frame / is
    // held.
    bool down(InputAction action) const;
    bool held(InputAction action) const;
    // The first key bound to the action (for hints and tests), "" when none.
    std::string_view keyName(InputAction action) const;

  private:
    bool hasPad() const;
    bool ask(InputAction action, bool padOnly, int edge) const;
    bool padHeld(InputAction action) const;
    float stickValue(InputAction action) const;
};

}  // namespace game

namespace hm {

// {"aType": 1, "player": 1, "Device": 2}: members left out keep their defaults. Keys are bound in the
// action table, not per character; a key name here is refused with a pointer there.
template <>
struct FieldCodec<game::PlayerControlInput> {
    static bool read(const Json& j, game::PlayerControlInput& out, const RefResolver& refs,
                     std::string& error);
};

}  // namespace hm
