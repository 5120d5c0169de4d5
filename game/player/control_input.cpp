/*
 * Answers what a player is pressing, using the shared action table. rowsFor splits the player's
 * bindings into keys and pad inputs and caches them, ask tests them, and the named questions build
 * on ask. Update has to run once per step before the single-press questions are asked: it turns a
 * stick that is held over into one press and remembers the left and right state for the next step.
 * It also notices a pad being plugged in or pulled out. The codec at the end reads only who plays
 * and on which device, never bindings.
 */
#include "game/player/control_input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "game/foundation/input/action_input.h"
#include "game/foundation/util/member_codec.h"
#include "game/persistence/settings/GlobalSetting.h"

namespace game {

namespace {
using A = InputAction;
using Edge = ActionInput::Edge;

// Without settings the answer is no.
bool onPhone() {
    auto setting = GlobalSetting::main();
    return setting && setting->isPhone();
}

// An axis counts as a pad input whatever its name; anything else needs the "controller " prefix.
bool isPadBinding(const Binding& b) {
    return b.kind == Binding::Kind::Axis || b.name.starts_with("controller ");
}

// A pad binding asked of one device slot: "controller a" becomes "controller 2 a", "leftx" becomes
// "controller 2 leftx". A name that already gives its slot stays as it is.
Binding onDevice(Binding b, int device) {
    // Device 0 names no particular slot, so the binding is left as the table has it.
    if (device <= 0) return b;
    const std::string slot = "controller " + std::to_string(device) + " ";
    if (b.kind == Binding::Kind::Axis) {
        if (!b.name.starts_with("controller ")) b.name = slot + b.name;
        return b;
    }
    // Relies on being given pad bindings only: a name that is not an axis then starts with the
    // prefix, and substr cannot run past its end.
    std::string_view rest = std::string_view(b.name).substr(std::string_view("controller ").size());
    if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) return b;
    b.name = slot + std::string(rest);
    return b;
}

// A player's Play rows split into keys and pad bindings, the pad's asked of one slot. Worked out once
// per change of the table, so a query builds no names.
struct Rows {
    // The highest possible value stands for "not filled yet", so a fresh entry does not match the
    // table's revision and is built on first use.
    uint64_t revision = ~uint64_t{0};
    std::array<BindingList, kActionCount> keys, pad;
};

// Keeps one entry per player and device slot, with one more for device 0. The reference stays
// good, but the lists behind it are rewritten when the table's revision changes.
const Rows& rowsFor(int player, int device) {
    static std::array<std::array<Rows, hm::input::kDeviceSlots + 1>, kBindingPlayers> cache;
    const ActionBindings& table = ActionBindings::current();
    Rows& rows = cache[static_cast<size_t>(std::clamp(player, 0, kBindingPlayers - 1))]
                      [static_cast<size_t>(std::clamp(device, 0, hm::input::kDeviceSlots))];
    if (rows.revision == table.revision()) return rows;
    rows.revision = table.revision();
    for (int a = 0; a < kActionCount; ++a) {
        rows.keys[a].clear();
        rows.pad[a].clear();
        for (const Binding& b : table.get(player, Screen::Play, static_cast<InputAction>(a))) {
            if (isPadBinding(b)) {
                rows.pad[a].push_back(onDevice(b, device));
            } else {
                rows.keys[a].push_back(b);
            }
        }
    }
    return rows;
}

bool any(const BindingList& list, Edge edge) {
    for (const Binding& b : list)
        if (ActionInput::test(b, edge)) return true;
    return false;
}
}  // namespace

PlayerControlInput PlayerControlInput::firstKeyboard() {
    return {};
}

PlayerControlInput PlayerControlInput::secondKeyboard() {
    PlayerControlInput m;
    m.player = 1;
    return m;
}

PlayerControlInput PlayerControlInput::gameController(int device) {
    PlayerControlInput m;
    m.aType = Type::Joystick;
    m.Device = device;
    return m;
}

// Any index other than 1 gets the first keyboard.
PlayerControlInput PlayerControlInput::keyboardFor(int index) {
    return index == 1 ? secondKeyboard() : firstKeyboard();
}

// With a slot given, only that pad's connection counts. Without one, a joystick player or player 0
// may use a pad, so the second player on the keyboard does not react to the first one's.
bool PlayerControlInput::hasPad() const {
    if (Device > 0) {
        hm::input::Input* input = hm::input::Input::current();
        return input && input->connected(Device);
    }
    return aType == Type::Joystick || player == 0;
}

bool PlayerControlInput::ask(InputAction action, bool padOnly, int edge) const {
    const Rows& rows = rowsFor(player, Device);
    auto e = static_cast<Edge>(edge);
    int a = static_cast<int>(action);
    // Keys are tested first and need no pad; padOnly skips them, which lets Update look at the
    // stick apart from the keyboard.
    if (!padOnly && any(rows.keys[a], e)) return true;
    return hasPad() && any(rows.pad[a], e);
}

bool PlayerControlInput::down(InputAction action) const {
    return ask(action, false, static_cast<int>(Edge::Down));
}

bool PlayerControlInput::held(InputAction action) const {
    return ask(action, false, static_cast<int>(Edge::Held));
}

bool PlayerControlInput::padHeld(InputAction action) const {
    return ask(action, true, static_cast<int>(Edge::Held));
}

// Uses the first axis binding of the action. 0 can mean a stick at rest, no pad, or no axis bound,
// and the caller cannot tell these apart.
float PlayerControlInput::stickValue(InputAction action) const {
    hm::input::Input* input = hm::input::Input::current();
    if (!input || !hasPad()) return 0;
    for (const Binding& b : rowsFor(player, Device).pad[static_cast<int>(action)])
        if (b.kind == Binding::Kind::Axis) return input->axis(b.name);
    return 0;
}

// The view points into the cached rows, so it must not be kept across a change of the action
// table. It is empty if no button key is bound.
std::string_view PlayerControlInput::keyName(InputAction action) const {
    const BindingList& keys = rowsFor(player, Device).keys[static_cast<int>(action)];
    for (const Binding& b : keys)
        if (b.kind == Binding::Kind::Button) return b.name;
    return {};
}

void PlayerControlInput::Update(int playerIndex) {
    hm::input::Input* input = hm::input::Input::current();
    bool present = Device > 0 && input && input->connected(Device);
    // Runs only on the step when the connection changes, so each message is logged once.
    if (Device > 0 && present != devicePresent) {
        std::string who = "玩家" + std::to_string(playerIndex + 1);
        std::string pad = "手把" + std::to_string(Device);
        if (present) {
            hm::log::info(who + "使用" + pad);
        } else {
            if (aType == Type::Joystick) {
                // Replacing the whole object also clears the latches of the pad that went. Device
                // is put back afterwards, since without it a pad plugged in again would not be
                // noticed.
                int device = Device;
                *this = keyboardFor(playerIndex);
                Device = device;
            }
            hm::log::info(who + "的" + pad + "已拔除，改用鍵盤");
        }
        // Set last, because the replacement above overwrites this field too.
        devicePresent = present;
    }
    if (hasPad()) {
        // The pad alone: a key held for climbing must not count as a jump.
        bool up = padHeld(A::UpMove), dn = padHeld(A::DownMove), left = padHeld(A::LeftMove),
             right = padHeld(A::RightMove);
        bool stillY = NoJumpAndSquat(), stillX = NoLeftAndRight();
        // JoystickUpTrigger is a latch: it is set by the first push and holds until the stick
        // rests or goes the other way. Held up for three updates, the Once flag reads true, false,
        // false; after a return to rest the next push counts again.
        if (up && !dn && !JoystickUpTrigger) {
            JoystickUpTrigger = JoystickUpTriggerOnce = true;
        } else {
            JoystickUpTriggerOnce = false;
        }
        if (stillY || dn) JoystickUpTrigger = false;
        if (dn && !up && !JoystickDownTrigger) {
            JoystickDownTrigger = JoystickDownTriggerOnce = true;
        } else {
            JoystickDownTriggerOnce = false;
        }
        if (up || stillY) JoystickDownTrigger = false;
        JoystickLeftTriggerOnce = false;
        // Sideways there is one more condition: the player must not have been moving left already.
        // Someone walking with the left key who then pushes the stick left causes no second press.
        if (left && !right && !JoystickLeftTrigger && !oldLeftMove)
            JoystickLeftTrigger = JoystickLeftTriggerOnce = true;
        if (right || stillX) JoystickLeftTrigger = false;
        JoystickRightTriggerOnce = false;
        if (right && !left && !JoystickRightTrigger && !oldRightMove)
            JoystickRightTrigger = JoystickRightTriggerOnce = true;
        if (left || stillX) JoystickRightTrigger = false;
    } else {
        // Without a pad all latches are cleared, so one pulled out in mid-push leaves no press
        // behind.
        JoystickUpTriggerOnce = JoystickDownTriggerOnce = JoystickLeftTriggerOnce = JoystickRightTriggerOnce =
            false;
        JoystickUpTrigger = JoystickDownTrigger = JoystickLeftTrigger = JoystickRightTrigger = false;
    }
    // Taken at the end, for the next Update to compare with. Keys are included here, unlike in the
    // stick tests above.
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

// The keyboard side asks for Jump, the stick side for a push of UpMove. Holding the climbing key
// therefore does not count as a press here.
bool PlayerControlInput::UpOneceDown() const {
    return down(A::Jump) || JoystickUpTriggerOnce;
}

bool PlayerControlInput::DownOneceDown() const {
    return down(A::Squat) || JoystickDownTriggerOnce;
}

bool PlayerControlInput::LeftOneceDown() const {
    return down(A::LeftMove) || JoystickLeftTriggerOnce;
}

bool PlayerControlInput::RightOneceDown() const {
    return down(A::RightMove) || JoystickRightTriggerOnce;
}

bool PlayerControlInput::IsLeftMoveDown() const {
    // On a phone the stick's latch is left out and the binding's own press alone counts.
    if (onPhone()) return down(A::LeftMove);
    return down(A::LeftMove) || JoystickLeftTriggerOnce;
}

bool PlayerControlInput::IsRightMoveDown() const {
    if (onPhone()) return down(A::RightMove);
    return down(A::RightMove) || JoystickRightTriggerOnce;
}

// Reads the UpMove axis only, so up and down are expected to share one axis.
bool PlayerControlInput::NoJumpAndSquat() const {
    return stickValue(A::UpMove) == 0;
}

// Judged by the LeftMove axis alone, as above.
bool PlayerControlInput::NoLeftAndRight() const {
    return stickValue(A::LeftMove) == 0;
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

// Built from the single-press questions, so a held key does not keep it true. IsSpaceDown is not
// among them.
bool PlayerControlInput::AnyKeyDown() const {
    return IsLeftMoveDown() || IsRightMoveDown() || UpOneceDown() || DownOneceDown() || SurveyDown() ||
           AttackDown() || SwitchAimModeDown() || AddHpDown() || IsKeyDownSwitchSuperJump() || IsRollDown();
}

}  // namespace game

namespace hm {

bool FieldCodec<game::PlayerControlInput>::read(const Json& j, game::PlayerControlInput& out,
                                                const RefResolver& refs, std::string& error) {
    using P = game::PlayerControlInput;
    if (j.is_object()) {
        for (const auto& [key, item] : j.items()) {
            // Action names and Joystick members are refused with an error, so a character that
            // lists its own keys fails to load and is not quietly ignored.
            if (game::actionByName(key) || key.starts_with("Joystick")) {
                error = "'" + key +
                        "': keys are bound in the action table (docs/input-bindings.md), not per character";
                return false;
            }
        }
    }
    // Read into a copy and assigned only after all checks pass, so a failed read leaves out
    // unchanged.
    P value = out;
    if (!game::readMembers(j, value, refs, error, game::member("aType", &P::aType),
                           game::member("player", &P::player), game::member("Device", &P::Device)))
        return false;
    if (value.player < 0 || value.player >= game::kBindingPlayers) {
        error = "player " + std::to_string(value.player) + " is not 0 or 1";
        return false;
    }
    // 0 is accepted and means no particular slot; the highest slot itself is still valid.
    if (value.Device < 0 || value.Device > hm::input::kDeviceSlots) {
        error = "Device " + std::to_string(value.Device) + " is not a device slot 0.." +
                std::to_string(hm::input::kDeviceSlots);
        return false;
    }
    out = value;
    return true;
}

}  // namespace hm
