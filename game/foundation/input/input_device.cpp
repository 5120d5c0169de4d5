/*
 * Tracks whether the controller or the keyboard and mouse was used last, and turns an action's
 * bindings into the label a prompt shows for a device. The tracking lives in one shared record
 * that skips a frame it has already looked at; when nothing is touched, the previous answer
 * stands. Label lookup picks a binding of the requested device kind, then translates its engine
 * name.
 */
#include "game/foundation/input/input_device.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/input/input.h"

namespace game {
namespace {

constexpr const char* kControllerButtons[] = {
    "controller a",          "controller b",          "controller x",         "controller y",
    "controller back",       "controller guide",      "controller start",     "controller left stick",
    "controller right stick", "controller left shoulder", "controller right shoulder", "controller dpad up",
    "controller dpad down",  "controller dpad left",  "controller dpad right",
};
constexpr const char* kControllerAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
constexpr float kStickPush = 0.5f;

struct Seen {
    // Only compared by address to notice a replaced input, never dereferenced.
    const hm::input::Input* input = nullptr;
    // The largest value means no frame has been looked at yet, so frame 0 still counts as new.
    uint64_t frame = ~uint64_t(0);
    glm::vec2 mouse{0.0f};
    InputDevice::Kind kind = InputDevice::Kind::Keyboard;
};
Seen seen;

bool controllerTouched(const hm::input::Input& input) {
    // Axes are tested by level, so a stick held past halfway keeps claiming the controller even on
    // a frame when a key is pressed.
    for (const char* axis : kControllerAxes) {
        if (std::abs(input.axis(axis)) > kStickPush) return true;
    }
    // Spares the name-by-name queries below, with their 32 built strings, on frames without a new
    // press.
    if (!input.anyKeyDown()) return false;
    for (const char* button : kControllerButtons) {
        if (input.getKeyDown(button)) return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (input.getKeyDown("joystick button " + std::to_string(i))) return true;
    }
    return false;
}

bool isController(const std::string& name) {
    return name.starts_with("controller ") || name.starts_with("joystick ");
}

}  // namespace

InputDevice::Kind InputDevice::current() {
    const hm::input::Input* input = hm::input::Input::current();
    if (!input) return seen.kind;
    // Starting from the new input's own mouse position keeps the switch itself from counting as a
    // mouse move; the last known kind carries over.
    if (input != seen.input) seen = {input, ~uint64_t(0), input->mousePosition(), seen.kind};
    if (input->frame() == seen.frame) return seen.kind;
    seen.frame = input->frame();
    // Tested before the keyboard because anyKeyDown covers controller presses too, and would
    // otherwise count them as keyboard use.
    if (controllerTouched(*input)) {
        seen.kind = Kind::Controller;
    } else if (input->anyKeyDown() || input->mousePosition() != seen.mouse) {
        seen.kind = Kind::Keyboard;
    }
    seen.mouse = input->mousePosition();
    return seen.kind;
}

void InputDevice::reset() {
    seen = {};
}

std::string promptNameOf(const std::string& button) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"return", "Enter"},
        {"escape", "Esc"},
        {"space", "Space"},
        {"up", "↑"},
        {"down", "↓"},
        {"left", "←"},
        {"right", "→"},
        {"controller a", "A"},
        {"controller b", "B"},
        {"controller x", "X"},
        {"controller y", "Y"},
        {"controller start", "Start"},
        {"controller back", "Back"},
        {"controller dpad up", "↑"},
        {"controller dpad down", "↓"},
        {"controller dpad left", "←"},
        {"controller dpad right", "→"},
        {"controller left shoulder", "LB"},
        {"controller right shoulder", "RB"},
        {"mouse 0", "Click"},
    };
    for (const auto& [name, shown] : kNames) {
        if (button == name) return shown;
    }
    // Names outside the table pass through, with a single lowercase letter raised: "e" shows as
    // "E", while "[0]" stays as it is.
    std::string shown = button;
    if (shown.size() == 1 && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
    return shown;
}

std::string promptName(Screen screen, InputAction action, InputDevice::Kind device, int player) {
    // On the keyboard the arrows, Enter and Esc read more plainly than letters bound beside them.
    static const std::string kPlainKeys[] = {"up", "down", "left", "right", "return", "escape"};
    const BindingList& bindings = ActionBindings::current().get(player, screen, action);
    const Binding* first = nullptr;
    for (const Binding& binding : bindings) {
        if (binding.kind != Binding::Kind::Button) continue;
        if (isController(binding.name) != (device == InputDevice::Kind::Controller)) continue;
        // Kept as the fallback while the loop looks for a plainer key: "e" then "return" shows
        // "Enter", but "e" alone shows "E".
        if (!first) first = &binding;
        if (device == InputDevice::Kind::Keyboard &&
            std::find(std::begin(kPlainKeys), std::end(kPlainKeys), binding.name) != std::end(kPlainKeys)) {
            return promptNameOf(binding.name);
        }
    }
    return first ? promptNameOf(first->name) : std::string();
}

}  // namespace game
