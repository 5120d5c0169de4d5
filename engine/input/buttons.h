#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hm::input {

// Every digital input lives in one index space so that one snapshot holds keys, mouse buttons,
// joystick buttons and controller buttons alike. Game controllers and plain joysticks sit in device
// slots 1..kDeviceSlots (see devices.h); each slot has its own block of buttons, so two controllers'
// buttons never share an index.
constexpr int kKeyCount = 512;  // SDL scancodes
constexpr int kMouseBase = kKeyCount;
constexpr int kMouseButtons = 8;
constexpr int kDeviceSlots = 4;
constexpr int kJoystickBase = kMouseBase + kMouseButtons;
constexpr int kJoystickButtons = 32;  // per slot
constexpr int kControllerBase = kJoystickBase + kJoystickButtons * kDeviceSlots;
constexpr int kControllerButtons = 32;  // per slot
constexpr int kButtonCount = kControllerBase + kControllerButtons * kDeviceSlots;

constexpr int joystickButton(int slot, int button) {
    return kJoystickBase + (slot - 1) * kJoystickButtons + button;
}
constexpr int controllerButton(int slot, int button) {
    return kControllerBase + (slot - 1) * kControllerButtons + button;
}

// The buttons a name asks about: `count` indices from `first`, `stride` apart. A device button named
// without a slot ("controller a", "joystick button 3") asks every slot; any other name asks one index.
struct ButtonQuery {
    int first = 0;
    int count = 1;
    int stride = 0;
};

// The game's lower-case names: keys ("left shift", "a", "f5", "up"), "mouse 0".."mouse 7", controller
// buttons ("controller a", "controller start", ...) and "joystick button 0".."joystick button 31", the
// last two also with a slot: "controller 2 a", "joystick 2 button 3".
std::optional<ButtonQuery> buttonQuery(std::string_view name);
// The one index a name presses (scripts, tests): a device button without a slot is slot 1's.
std::optional<int> buttonIndex(std::string_view name);
// The name scripts and the recorder write for an index ("controller 2 a"); empty for an unnamed key.
std::string buttonName(int index);
// The device slot of a device button's index, or 0 for keys and mouse buttons.
int buttonSlot(int index);

}  // namespace hm::input
