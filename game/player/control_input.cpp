#include "game/player/control_input.h"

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

PlayerControlInput PlayerControlInput::secondKeyboard() {
    PlayerControlInput m;
    m.LeftMove = "left";
    m.RightMove = "right";
    m.UpMove = "up";
    m.DownMove = "down";
    m.Squat = "down";
    m.Jump = "right shift";
    m.Survey = "return";
    m.Attack_ = "[1]";
    m.SwitchAimMode = "[2]";
    m.AddHp = "[3]";
    m.SwitchSuperJump = "[4]";
    m.Space = "right shift";
    m.Roll = "right ctrl";
    return m;
}

PlayerControlInput PlayerControlInput::gameController() {
    PlayerControlInput m;
    m.aType = Type::Joystick;
    m.LeftMove = "controller dpad left";
    m.RightMove = "controller dpad right";
    m.UpMove = "controller dpad up";
    m.DownMove = "controller dpad down";
    m.Squat = "controller dpad down";
    m.Jump = "controller a";
    m.Survey = "controller x";
    m.Attack_ = "controller right shoulder";
    m.SwitchAimMode = "controller left shoulder";
    m.AddHp = "controller y";
    m.SwitchSuperJump = "controller right stick";
    m.Space = "controller back";
    m.JoystickRoll = "controller b";
    m.Roll = "controller b";
    return m;
}

bool PlayerControlInput::held(const std::string& key) {
    hm::input::Input* input = hm::input::Input::current();
    return input && !key.empty() && input->getKey(key);
}

bool PlayerControlInput::down(const std::string& key) {
    hm::input::Input* input = hm::input::Input::current();
    return input && !key.empty() && input->getKeyDown(key);
}

float PlayerControlInput::axisX() const {
    return readAxis(JoystickAxisX);
}

float PlayerControlInput::axisY() const {
    return readAxis(JoystickAxisY);
}

void PlayerControlInput::Update() {
    if (aType == Type::Joystick) {
        bool up = IsUp(), dn = IsDown(), left = IsLeftMove(), right = IsRightMove();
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
        if (left && !right && !JoystickLeftTrigger && !oldLeftMove) JoystickLeftTrigger = JoystickLeftTriggerOnce = true;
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
    if (aType == Type::Keyboard) return held(LeftMove);
    return axisX() < -JoystickAxisSmall || held(LeftMove);
}

bool PlayerControlInput::IsRightMove() const {
    if (aType == Type::Keyboard) return held(RightMove);
    return axisX() > JoystickAxisSmall || held(RightMove);
}

bool PlayerControlInput::IsUp() const {
    if (aType == Type::Keyboard) return held(UpMove);
    return axisY() > JoystickAxisSmall || held(UpMove);
}

bool PlayerControlInput::IsDown() const {
    if (aType == Type::Keyboard) return held(DownMove);
    return axisY() < -JoystickAxisSmall || held(DownMove);
}

bool PlayerControlInput::IsSquat() const {
    if (aType == Type::Keyboard) return held(Squat);
    return axisY() < -0.8f || held(Squat);
}

bool PlayerControlInput::UpOneceDown() const {
    if (aType == Type::Keyboard) return down(Jump);
    return JoystickUpTriggerOnce || down(Jump);
}

bool PlayerControlInput::DownOneceDown() const {
    if (aType == Type::Keyboard) return down(Squat);
    return JoystickDownTriggerOnce || down(Squat);
}

bool PlayerControlInput::LeftOneceDown() const {
    if (aType == Type::Keyboard) return down(LeftMove);
    return JoystickLeftTriggerOnce || down(LeftMove);
}

bool PlayerControlInput::RightOneceDown() const {
    if (aType == Type::Keyboard) return down(RightMove);
    return JoystickRightTriggerOnce || down(RightMove);
}

bool PlayerControlInput::IsLeftMoveDown() const {
    if (aType == Type::Keyboard || onPhone()) return down(LeftMove);
    return JoystickLeftTriggerOnce || down(LeftMove);
}

bool PlayerControlInput::IsRightMoveDown() const {
    if (aType == Type::Keyboard || onPhone()) return down(RightMove);
    return JoystickRightTriggerOnce || down(RightMove);
}

bool PlayerControlInput::NoJumpAndSquat() const {
    return axisY() == 0;
}

bool PlayerControlInput::NoLeftAndRight() const {
    return axisX() == 0;
}

bool PlayerControlInput::IsJump() const {
    return down(Jump);
}

bool PlayerControlInput::IsKeyDownSwitchSuperJump() const {
    return down(SwitchSuperJump);
}

bool PlayerControlInput::IsSpaceDown() const {
    return down(Space);
}

bool PlayerControlInput::IsSpacing() const {
    return held(Space);
}

bool PlayerControlInput::IsRollDown() const {
    return down(aType == Type::Joystick ? JoystickRoll : Roll);
}

bool PlayerControlInput::AnyKeyDown() const {
    return IsLeftMoveDown() || IsRightMoveDown() || UpOneceDown() || DownOneceDown() || down(Survey) ||
           down(Attack_) || down(SwitchAimMode) || down(AddHp) || down(SwitchSuperJump) || down(Roll);
}

}  // namespace game

namespace hm {

bool FieldCodec<game::PlayerControlInput>::read(const Json& j, game::PlayerControlInput& out,
                                               const RefResolver& refs, std::string& error) {
    using P = game::PlayerControlInput;
    using game::member;
    return game::readMembers(j, out, refs, error, member("aType", &P::aType),
                             member("JoystickAxisSmall", &P::JoystickAxisSmall),
                             member("JoystickAxisX", &P::JoystickAxisX), member("JoystickAxisY", &P::JoystickAxisY),
                             member("JoystickRoll", &P::JoystickRoll), member("LeftMove", &P::LeftMove),
                             member("RightMove", &P::RightMove), member("UpMove", &P::UpMove),
                             member("DownMove", &P::DownMove), member("Squat", &P::Squat), member("Jump", &P::Jump),
                             member("Survey", &P::Survey), member("Attack_", &P::Attack_),
                             member("SwitchAimMode", &P::SwitchAimMode), member("AddHp", &P::AddHp),
                             member("SwitchSuperJump", &P::SwitchSuperJump), member("Space", &P::Space),
                             member("Roll", &P::Roll));
}

}  // namespace hm
