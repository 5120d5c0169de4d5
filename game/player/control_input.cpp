#include "game/player/control_input.h"

#include "game/foundation/input/action_input.h"
#include "game/foundation/util/member_codec.h"
#include "game/persistence/settings/GlobalSetting.h"

namespace game {

namespace {
using A = InputAction;

bool onPhone() {
    auto setting = GlobalSetting::main();
    return setting && setting->isPhone();
}
}  // namespace

bool PlayerControlInput::down(InputAction action) const {
    return ActionInput::down(Screen::Play, action, player);
}

bool PlayerControlInput::held(InputAction action) const {
    return ActionInput::held(Screen::Play, action, player);
}

bool PlayerControlInput::stick(InputAction action) const {
    return ActionInput::heldBy(Screen::Play, action, player, Binding::Kind::Axis);
}

std::string_view PlayerControlInput::keyName(InputAction action) const {
    for (const Binding& b : ActionBindings::current().get(player, Screen::Play, action))
        if (b.kind == Binding::Kind::Button) return b.name;
    return {};
}

void PlayerControlInput::Update() {
    if (aType == Type::Joystick) {
        // The stick alone: a key held for climbing must not count as a jump.
        bool up = stick(A::UpMove), dn = stick(A::DownMove), left = IsLeftMove(), right = IsRightMove();
        bool still = NoJumpAndSquat();
        if (up && !dn && !JoystickUpTrigger) {
            JoystickUpTrigger = JoystickUpTriggerOnce = true;
        } else {
            JoystickUpTriggerOnce = false;
        }
        if (still || dn) JoystickUpTrigger = false;
        if (dn && !up && !JoystickDownTrigger) {
            JoystickDownTrigger = JoystickDownTriggerOnce = true;
        } else {
            JoystickDownTriggerOnce = false;
        }
        if (up || still) JoystickDownTrigger = false;
        JoystickLeftTriggerOnce = false;
        if (left && !right && !JoystickLeftTrigger && !oldLeftMove)
            JoystickLeftTrigger = JoystickLeftTriggerOnce = true;
        if (right || NoLeftAndRight()) JoystickLeftTrigger = false;
        JoystickRightTriggerOnce = false;
        if (right && !left && !JoystickRightTrigger && !oldRightMove)
            JoystickRightTrigger = JoystickRightTriggerOnce = true;
        if (left || NoLeftAndRight()) JoystickRightTrigger = false;
    }
    oldLeftMove = IsLeftMove();
    oldRightMove = IsRightMove();
}

bool PlayerControlInput::IsLeftMove() const {
    return held(A::LeftMove);
}

bool PlayerControlInput::IsRightMove() const {
    return held(A::RightMove);
}

bool PlayerControlInput::IsUp() const {
    return held(A::UpMove);
}

bool PlayerControlInput::IsDown() const {
    return held(A::DownMove);
}

bool PlayerControlInput::IsSquat() const {
    return held(A::Squat);
}

bool PlayerControlInput::UpOneceDown() const {
    return down(A::Jump) || (aType == Type::Joystick && JoystickUpTriggerOnce);
}

bool PlayerControlInput::DownOneceDown() const {
    return down(A::Squat) || (aType == Type::Joystick && JoystickDownTriggerOnce);
}

bool PlayerControlInput::LeftOneceDown() const {
    return down(A::LeftMove) || (aType == Type::Joystick && JoystickLeftTriggerOnce);
}

bool PlayerControlInput::RightOneceDown() const {
    return down(A::RightMove) || (aType == Type::Joystick && JoystickRightTriggerOnce);
}

bool PlayerControlInput::IsLeftMoveDown() const {
    if (aType == Type::Keyboard || onPhone()) return down(A::LeftMove);
    return JoystickLeftTriggerOnce || down(A::LeftMove);
}

bool PlayerControlInput::IsRightMoveDown() const {
    if (aType == Type::Keyboard || onPhone()) return down(A::RightMove);
    return JoystickRightTriggerOnce || down(A::RightMove);
}

bool PlayerControlInput::NoJumpAndSquat() const {
    return ActionInput::stickValue(Screen::Play, A::UpMove, player) == 0;
}

bool PlayerControlInput::NoLeftAndRight() const {
    return ActionInput::stickValue(Screen::Play, A::LeftMove, player) == 0;
}

bool PlayerControlInput::IsJump() const {
    return down(A::Jump);
}

bool PlayerControlInput::IsKeyDownSwitchSuperJump() const {
    return down(A::SwitchSuperJump);
}

bool PlayerControlInput::IsSpaceDown() const {
    return down(A::Separate);
}

bool PlayerControlInput::IsSpacing() const {
    return held(A::Separate);
}

bool PlayerControlInput::IsRollDown() const {
    return down(A::Roll);
}

bool PlayerControlInput::AnyKeyDown() const {
    return IsLeftMoveDown() || IsRightMoveDown() || UpOneceDown() || DownOneceDown() || down(A::Survey) ||
           down(A::Attack) || down(A::SwitchAimMode) || down(A::AddHp) || down(A::SwitchSuperJump) ||
           down(A::Roll);
}

}  // namespace game

namespace hm {

bool FieldCodec<game::PlayerControlInput>::read(const Json& j, game::PlayerControlInput& out,
                                                const RefResolver& refs, std::string& error) {
    using P = game::PlayerControlInput;
    if (j.is_object()) {
        for (const auto& [key, item] : j.items()) {
            if (game::actionByName(key) || key.starts_with("Joystick")) {
                error = "'" + key +
                        "': keys are bound in the action table (docs/input-bindings.md), not per character";
                return false;
            }
        }
    }
    P value = out;
    if (!game::readMembers(j, value, refs, error, game::member("aType", &P::aType),
                           game::member("player", &P::player)))
        return false;
    if (value.player < 0 || value.player >= game::kBindingPlayers) {
        error = "player " + std::to_string(value.player) + " is not 0 or 1";
        return false;
    }
    out = value;
    return true;
}

}  // namespace hm
