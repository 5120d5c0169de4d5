#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hm::input {

// Every digital input lives in one index space so that one snapshot holds keys, mouse buttons,
// joystick buttons and controller buttons alike.
constexpr int kKeyCount = 512;  // SDL scancodes
constexpr int kMouseBase = kKeyCount;
constexpr int kMouseButtons = 8;
constexpr int kJoystickBase = kMouseBase + kMouseButtons;
constexpr int kJoystickButtons = 32;
constexpr int kControllerBase = kJoystickBase + kJoystickButtons;
constexpr int kControllerButtons = 32;
constexpr int kButtonCount = kControllerBase + kControllerButtons;

// The game's lower-case names: keys ("left shift", "a", "f5", "up"), "mouse 0".."mouse 7",
// "joystick button 0".."joystick button 31", "controller a", "controller start", ...
std::optional<int> buttonIndex(std::string_view name);
// The name scripts and the recorder write for an index; empty for an unnamed key.
std::string buttonName(int index);

}  // namespace hm::input
