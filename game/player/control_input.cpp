#include "game/player/control_input.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/foundation/util/member_codec.h"
#include "game/persistence/settings/GlobalSetting.h"

namespace game {

namespace {
float readAxis(const std::string& name) {
    hm::input::Input* input = hm::input::Input::current();
    if (!input || name.empty()) return 0;
    if (name.front() == '-') return -input->axis(std::string_view(name).substr(1));
    return input->axis(name);
}

bool onPhone() {
    auto setting = GlobalSetting::main();
    return setting && setting->isPhone();
}
}  // namespace

PlayerControlInput PlayerControlInput::firstKeyboard() {
    return {};
}

// The arrows and the number pad, as the binding table gives the second player.
PlayerControlInput PlayerControlInput::secondKeyboard() {
    PlayerControlInput m;
    m.LeftMove = "left";
    m.RightMove = "right";
    m.UpMove = "up";
    m.DownMove = "down";
    m.Squat = "down";
    m.Jump = "[0]";
    m.Survey = "[1]";
    m.Attack_ = "[2]";
    m.SwitchAimMode = "[3]";
    m.AddHp = "[4]";
    m.SwitchSuperJump = "[5]";
    m.Space = "[0]";
    m.Roll = "[6]";
    return m;
}

PlayerControlInput PlayerControlInput::keyboardFor(int index) {
    return index == 1 ? secondKeyboard() : firstKeyboard();
}

namespace {
std::string padName(int device, const char* button) {
    return device > 0 ? "controller " + std::to_string(device) + " " + button
                      : std::string("controller ") + button;
}
}  // namespace

PlayerControlInput PlayerControlInput::gameController(int device) {
    PlayerControlInput m;
    m.aType = Type::Joystick;
    m.Device = device;
    m.JoystickAxisX = device > 0 ? "controller " + std::to_string(device) + " leftx" : "leftx";
    m.JoystickAxisY = device > 0 ? "-controller " + std::to_string(device) + " lefty" : "-lefty";
    m.LeftMove = padName(device, "dpad left");
    m.RightMove = padName(device, "dpad right");
    m.UpMove = padName(device, "dpad up");
    m.DownMove = padName(device, "dpad down");
    m.Squat = padName(device, "dpad down");
    m.Jump = padName(device, "a");
    m.Survey = padName(device, "x");
    m.Attack_ = padName(device, "right shoulder");
    m.SwitchAimMode = padName(device, "left shoulder");
    m.AddHp = padName(device, "y");
    m.SwitchSuperJump = padName(device, "right stick");
    m.Space = padName(device, "back");
    m.JoystickRoll = padName(device, "b");
    m.Roll = m.JoystickRoll;
    return m;
}

// The standard layout of one pad, as key names, made once per device slot.
struct PlayerControlInput::PadNames {
    std::string axisX, axisY;
    std::string left, right, up, down, jump, survey, attack, aim, heal, superJump, separate, roll;
};

const PlayerControlInput::PadNames& PlayerControlInput::pad(int device) {
    static const std::array<PadNames, hm::input::kDeviceSlots + 1> all = [] {
        std::array<PadNames, hm::input::kDeviceSlots + 1> out;
        for (int d = 0; d <= hm::input::kDeviceSlots; ++d) {
            PlayerControlInput m = gameController(d);
            out[static_cast<size_t>(d)] = {m.JoystickAxisX, m.JoystickAxisY, m.LeftMove, m.RightMove,
                                           m.UpMove,        m.DownMove,      m.Jump,     m.Survey,
                                           m.Attack_,       m.SwitchAimMode, m.AddHp,    m.SwitchSuperJump,
                                           m.Space,         m.JoystickRoll};
        }
        return out;
    }();
    return all[static_cast<size_t>(std::clamp(device, 0, hm::input::kDeviceSlots))];
}

bool PlayerControlInput::held(const std::string& key) {
    hm::input::Input* input = hm::input::Input::current();
    return input && !key.empty() && input->getKey(key);
}

bool PlayerControlInput::down(const std::string& key) {
    hm::input::Input* input = hm::input::Input::current();
    return input && !key.empty() && input->getKeyDown(key);
}

bool PlayerControlInput::padOn() const {
    if (aType != Type::Keyboard || Device <= 0) return false;
    hm::input::Input* input = hm::input::Input::current();
    return input && input->connected(Device);
}

bool PlayerControlInput::padDown(std::string PadNames::*button) const {
    return padOn() && down(pad(Device).*button);
}

bool PlayerControlInput::padHeld(std::string PadNames::*button) const {
    return padOn() && held(pad(Device).*button);
}

float PlayerControlInput::axisX() const {
    if (aType == Type::Joystick) return readAxis(JoystickAxisX);
    return padOn() ? readAxis(pad(Device).axisX) : 0.0f;
}

float PlayerControlInput::axisY() const {
    if (aType == Type::Joystick) return readAxis(JoystickAxisY);
    return padOn() ? readAxis(pad(Device).axisY) : 0.0f;
}

// The stick side of the mapping: a joystick mapping's axes and move buttons, or a keyboard mapping's
// pad in the standard layout.
PlayerControlInput::Stick PlayerControlInput::stick() const {
    Stick s;
    float x = axisX(), y = axisY();
    s.stillX = x == 0;
    s.stillY = y == 0;
    if (aType == Type::Joystick) {
        s.left = x < -JoystickAxisSmall || held(LeftMove);
        s.right = x > JoystickAxisSmall || held(RightMove);
        s.up = y > JoystickAxisSmall || held(UpMove);
        s.down = y < -JoystickAxisSmall || held(DownMove);
    } else if (padOn()) {
        const PadNames& p = pad(Device);
        s.left = x < -JoystickAxisSmall || held(p.left);
        s.right = x > JoystickAxisSmall || held(p.right);
        s.up = y > JoystickAxisSmall || held(p.up);
        s.down = y < -JoystickAxisSmall || held(p.down);
    }
    return s;
}

void PlayerControlInput::Update(int playerIndex) {
    hm::input::Input* input = hm::input::Input::current();
    bool present = Device > 0 && input && input->connected(Device);
    if (Device > 0 && present != devicePresent) {
        std::string who = "玩家" + std::to_string(playerIndex + 1);
        std::string pad = "手把" + std::to_string(Device);
        if (present) {
            hm::log::info(who + "使用" + pad);
        } else if (aType == Type::Joystick) {
            // The player goes on with the keys; the pad works again when it comes back.
            int device = Device;
            *this = keyboardFor(playerIndex);
            Device = device;
            hm::log::info(who + "的" + pad + "已拔除，改用鍵盤");
        } else {
            hm::log::info(who + "的" + pad + "已拔除，改用鍵盤");
        }
        devicePresent = present;
    }
    if (aType == Type::Joystick || padOn()) {
        Stick s = stick();
        if (s.up && !s.down && !JoystickUpTrigger) {
            JoystickUpTrigger = JoystickUpTriggerOnce = true;
        } else {
            JoystickUpTriggerOnce = false;
        }
        if (s.stillY || s.down) JoystickUpTrigger = false;
        if (s.down && !s.up && !JoystickDownTrigger) {
            JoystickDownTrigger = JoystickDownTriggerOnce = true;
        } else {
            JoystickDownTriggerOnce = false;
        }
        if (s.up || s.stillY) JoystickDownTrigger = false;
        JoystickLeftTriggerOnce = false;
        if (s.left && !s.right && !JoystickLeftTrigger && !oldLeftMove)
            JoystickLeftTrigger = JoystickLeftTriggerOnce = true;
        if (s.right || s.stillX) JoystickLeftTrigger = false;
        JoystickRightTriggerOnce = false;
        if (s.right && !s.left && !JoystickRightTrigger && !oldRightMove)
            JoystickRightTrigger = JoystickRightTriggerOnce = true;
        if (s.left || s.stillX) JoystickRightTrigger = false;
    } else {
        JoystickUpTriggerOnce = JoystickDownTriggerOnce = JoystickLeftTriggerOnce = JoystickRightTriggerOnce =
            false;
        JoystickUpTrigger = JoystickDownTrigger = JoystickLeftTrigger = JoystickRightTrigger = false;
    }
    oldLeftMove = IsLeftMove();
    oldRightMove = IsRightMove();
}

bool PlayerControlInput::IsLeftMove() const {
    if (aType == Type::Joystick) return stick().left;
    return held(LeftMove) || (padOn() && stick().left);
}

bool PlayerControlInput::IsRightMove() const {
    if (aType == Type::Joystick) return stick().right;
    return held(RightMove) || (padOn() && stick().right);
}

bool PlayerControlInput::IsUp() const {
    if (aType == Type::Joystick) return stick().up;
    return held(UpMove) || (padOn() && stick().up);
}

bool PlayerControlInput::IsDown() const {
    if (aType == Type::Joystick) return stick().down;
    return held(DownMove) || (padOn() && stick().down);
}

bool PlayerControlInput::IsSquat() const {
    if (aType == Type::Joystick) return axisY() < -0.8f || held(Squat);
    return held(Squat) || (padOn() && axisY() < -0.8f);
}

bool PlayerControlInput::UpOneceDown() const {
    if (aType == Type::Joystick) return JoystickUpTriggerOnce || down(Jump);
    return down(Jump) || (padOn() && JoystickUpTriggerOnce) || padDown(&PadNames::jump);
}

bool PlayerControlInput::DownOneceDown() const {
    if (aType == Type::Joystick) return JoystickDownTriggerOnce || down(Squat);
    return down(Squat) || (padOn() && JoystickDownTriggerOnce);
}

bool PlayerControlInput::LeftOneceDown() const {
    if (aType == Type::Joystick) return JoystickLeftTriggerOnce || down(LeftMove);
    return down(LeftMove) || (padOn() && JoystickLeftTriggerOnce) || padDown(&PadNames::left);
}

bool PlayerControlInput::RightOneceDown() const {
    if (aType == Type::Joystick) return JoystickRightTriggerOnce || down(RightMove);
    return down(RightMove) || (padOn() && JoystickRightTriggerOnce) || padDown(&PadNames::right);
}

bool PlayerControlInput::IsLeftMoveDown() const {
    if (aType == Type::Keyboard)
        return down(LeftMove) || (padOn() && JoystickLeftTriggerOnce) || padDown(&PadNames::left);
    if (onPhone()) return down(LeftMove);
    return JoystickLeftTriggerOnce || down(LeftMove);
}

bool PlayerControlInput::IsRightMoveDown() const {
    if (aType == Type::Keyboard)
        return down(RightMove) || (padOn() && JoystickRightTriggerOnce) || padDown(&PadNames::right);
    if (onPhone()) return down(RightMove);
    return JoystickRightTriggerOnce || down(RightMove);
}

bool PlayerControlInput::NoJumpAndSquat() const {
    return axisY() == 0;
}

bool PlayerControlInput::NoLeftAndRight() const {
    return axisX() == 0;
}

bool PlayerControlInput::IsJump() const {
    return down(Jump) || padDown(&PadNames::jump);
}

bool PlayerControlInput::IsKeyDownSwitchSuperJump() const {
    return down(SwitchSuperJump) || padDown(&PadNames::superJump);
}

bool PlayerControlInput::IsSpaceDown() const {
    return down(Space) || padDown(&PadNames::separate);
}

bool PlayerControlInput::IsSpacing() const {
    return held(Space) || padHeld(&PadNames::separate);
}

bool PlayerControlInput::IsRollDown() const {
    if (aType == Type::Joystick) return down(JoystickRoll);
    return down(Roll) || padDown(&PadNames::roll);
}

bool PlayerControlInput::SurveyDown() const {
    return down(Survey) || padDown(&PadNames::survey);
}

bool PlayerControlInput::AttackDown() const {
    return down(Attack_) || padDown(&PadNames::attack);
}

bool PlayerControlInput::SwitchAimModeDown() const {
    return down(SwitchAimMode) || padDown(&PadNames::aim);
}

bool PlayerControlInput::SwitchAimModeHeld() const {
    return held(SwitchAimMode) || padHeld(&PadNames::aim);
}

bool PlayerControlInput::AddHpDown() const {
    return down(AddHp) || padDown(&PadNames::heal);
}

bool PlayerControlInput::AddHpHeld() const {
    return held(AddHp) || padHeld(&PadNames::heal);
}

bool PlayerControlInput::AnyKeyDown() const {
    return IsLeftMoveDown() || IsRightMoveDown() || UpOneceDown() || DownOneceDown() || SurveyDown() ||
           AttackDown() || SwitchAimModeDown() || AddHpDown() || IsKeyDownSwitchSuperJump() || IsRollDown();
}

}  // namespace game

namespace hm {

bool FieldCodec<game::PlayerControlInput>::read(const Json& j, game::PlayerControlInput& out,
                                                const RefResolver& refs, std::string& error) {
    using P = game::PlayerControlInput;
    using game::member;
    return game::readMembers(
        j, out, refs, error, member("aType", &P::aType), member("Device", &P::Device),
        member("JoystickAxisSmall", &P::JoystickAxisSmall), member("JoystickAxisX", &P::JoystickAxisX),
        member("JoystickAxisY", &P::JoystickAxisY), member("JoystickRoll", &P::JoystickRoll),
        member("LeftMove", &P::LeftMove), member("RightMove", &P::RightMove), member("UpMove", &P::UpMove),
        member("DownMove", &P::DownMove), member("Squat", &P::Squat), member("Jump", &P::Jump),
        member("Survey", &P::Survey), member("Attack_", &P::Attack_),
        member("SwitchAimMode", &P::SwitchAimMode), member("AddHp", &P::AddHp),
        member("SwitchSuperJump", &P::SwitchSuperJump), member("Space", &P::Space), member("Roll", &P::Roll));
}

}  // namespace hm
