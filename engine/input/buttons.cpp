/*
 * Maps button names to indices in one shared number space and back. Keys use their SDL scancode as
 * index, while mouse, joystick and controller buttons occupy ranges starting at their own bases,
 * with one equal block per device slot. buttonQuery turns a name into a first index plus, for a
 * name without a slot, the stride that reaches the same button on every slot; buttonIndex keeps
 * just the first index. buttonName and buttonSlot work backwards from an index. The lookup tables
 * are built once, on first use.
 */
#include "engine/input/buttons.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <charconv>
#include <unordered_map>
#include <vector>

namespace hm::input {
namespace {

// The name must point to storage that lasts as long as the program, since the lookup maps keep
// views of it. String literals meet this.
struct Named {
    const char* name;
    int index;
};

// Written out by hand rather than taken from SDL's own key names, so that the names the game uses
// never change with the SDL version or keyboard layout.
std::vector<Named> buildTable() {
    std::vector<Named> t = {
        {"escape", SDL_SCANCODE_ESCAPE},
        {"space", SDL_SCANCODE_SPACE},
        {"return", SDL_SCANCODE_RETURN},
        {"enter", SDL_SCANCODE_KP_ENTER},
        {"tab", SDL_SCANCODE_TAB},
        {"backspace", SDL_SCANCODE_BACKSPACE},
        {"delete", SDL_SCANCODE_DELETE},
        {"insert", SDL_SCANCODE_INSERT},
        {"home", SDL_SCANCODE_HOME},
        {"end", SDL_SCANCODE_END},
        {"page up", SDL_SCANCODE_PAGEUP},
        {"page down", SDL_SCANCODE_PAGEDOWN},
        {"left shift", SDL_SCANCODE_LSHIFT},
        {"right shift", SDL_SCANCODE_RSHIFT},
        {"left ctrl", SDL_SCANCODE_LCTRL},
        {"right ctrl", SDL_SCANCODE_RCTRL},
        {"left alt", SDL_SCANCODE_LALT},
        {"right alt", SDL_SCANCODE_RALT},
        {"up", SDL_SCANCODE_UP},
        {"down", SDL_SCANCODE_DOWN},
        {"left", SDL_SCANCODE_LEFT},
        {"right", SDL_SCANCODE_RIGHT},
        {"-", SDL_SCANCODE_MINUS},
        {"=", SDL_SCANCODE_EQUALS},
        {"[", SDL_SCANCODE_LEFTBRACKET},
        {"]", SDL_SCANCODE_RIGHTBRACKET},
        {";", SDL_SCANCODE_SEMICOLON},
        {"'", SDL_SCANCODE_APOSTROPHE},
        {",", SDL_SCANCODE_COMMA},
        {".", SDL_SCANCODE_PERIOD},
        {"/", SDL_SCANCODE_SLASH},
        {"`", SDL_SCANCODE_GRAVE},
        {"\\", SDL_SCANCODE_BACKSLASH},
    };
    // SDL numbers the letter scancodes consecutively from A to Z, so the offset is the position in
    // the alphabet: "c" is SDL_SCANCODE_A + 2.
    for (int i = 0; i < 26; ++i) {
        static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
        t.push_back({letters[i], SDL_SCANCODE_A + i});
    }
    // Zero comes last because SDL places SDL_SCANCODE_0 right after SDL_SCANCODE_9, as on the
    // keyboard row; i = 9 therefore gives "0".
    static const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 10; ++i) t.push_back({digits[i], SDL_SCANCODE_1 + i});
    // The brackets keep keypad digits apart from the row above the letters. Here too SDL puts 0
    // after 9.
    static const char* keypad[] = {"[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]", "[0]"};
    for (int i = 0; i < 10; ++i) t.push_back({keypad[i], SDL_SCANCODE_KP_1 + i});
    // The list stops at f12 because SDL's F13 does not follow F12 directly, so the offset would
    // hit other keys.
    static const char* functions[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                      "f7", "f8", "f9", "f10", "f11", "f12"};
    for (int i = 0; i < 12; ++i) t.push_back({functions[i], SDL_SCANCODE_F1 + i});

    return t;
}

// The controller's buttons in SDL's order, named without the "controller " prefix.
constexpr const char* kControllerNames[] = {"a",
                                            "b",
                                            "x",
                                            "y",
                                            "back",
                                            "guide",
                                            "start",
                                            "left stick",
                                            "right stick",
                                            "left shoulder",
                                            "right shoulder",
                                            "dpad up",
                                            "dpad down",
                                            "dpad left",
                                            "dpad right"};
// The position in the name list is the button number, so this stops the build if SDL's last named
// button no longer matches the final entry, "dpad right".
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14);
// Must equal the length of kControllerNames, as it bounds each index into that list.
constexpr int kNamedControllerButtons = 15;

// Keys and controller buttons have separate name maps because their names collide: "a" is a letter
// key and also a controller button.
struct Tables {
    std::unordered_map<std::string_view, int> byName;
    std::unordered_map<std::string_view, int> controllerByName;
    std::unordered_map<int, std::string_view> byIndex;
    std::vector<Named> entries;
};

const Tables& tables() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const Tables tables = [] {
        Tables t;
        t.entries = buildTable();
        for (const Named& n : t.entries) {
            // emplace keeps the first entry for a repeated key, so a second name for a scancode
            // would be accepted in lookups, but buttonName would still return the earlier one.
            t.byName.emplace(n.name, n.index);
            t.byIndex.emplace(n.index, n.name);
        }
        for (int i = 0; i < kNamedControllerButtons; ++i) t.controllerByName.emplace(kControllerNames[i], i);
        return t;
    }();
    return tables;
}

// Accepts the text only if all of it is one decimal number within low..high, both ends included.
// Leading zeros pass, so "07" gives 7.
std::optional<int> number(std::string_view digits, int low, int high) {
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < low || n > high) return std::nullopt;
    return n;
}

// The limit is exclusive, and the prefix must carry its own trailing space: "mouse 2" with prefix
// "mouse " leaves "2" and gives 2.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int limit) {
    if (!name.starts_with(prefix)) return std::nullopt;
    return number(name.substr(prefix.size()), 0, limit - 1);
}

// "2 rest" gives slot 2 and "rest"; a name without a leading slot number gives slot 0 (every slot).
int takeSlot(std::string_view& rest) {
    // Without a valid slot number the text stays whole. "dpad up" has a space, but "dpad" is not a
    // number, so the result is slot 0 and the full name is still there to look up.
    size_t space = rest.find(' ');
    if (space == std::string_view::npos) return 0;
    auto slot = number(rest.substr(0, space), 1, kDeviceSlots);
    if (!slot) return 0;
    rest.remove_prefix(space + 1);
    return *slot;
}

// Slot 0 spans all kDeviceSlots devices, stepping one block at a time. A given slot yields a
// single index: slot 3 starts two strides after slot 1.
ButtonQuery across(int slot, int firstOfSlot1, int slotStride) {
    if (slot == 0) return {firstOfSlot1, kDeviceSlots, slotStride};
    return {firstOfSlot1 + (slot - 1) * slotStride, 1, 0};
}

}  // namespace

std::optional<ButtonQuery> buttonQuery(std::string_view name) {
    const Tables& t = tables();
    // Keys are matched first, by exact and case-sensitive name. None of them begins with a device
    // prefix, so they cannot hide a device button.
    if (auto it = t.byName.find(name); it != t.byName.end()) return ButtonQuery{it->second};
    if (auto n = numberAfter(name, "mouse ", kMouseButtons)) return ButtonQuery{kMouseBase + *n};
    if (name.starts_with("controller ")) {
        std::string_view rest = name.substr(11);
        int slot = takeSlot(rest);
        auto it = t.controllerByName.find(rest);
        if (it == t.controllerByName.end()) return std::nullopt;
        // The index is computed for slot 1 and across moves it to the requested slot, so the
        // stride must be the size of one controller's block.
        return across(slot, controllerButton(1, it->second), kControllerButtons);
    }
    if (name.starts_with("joystick ")) {
        std::string_view rest = name.substr(9);
        int slot = takeSlot(rest);
        // "joystick 2 button 3" arrives here as slot 2 and "button 3", while "joystick button 3"
        // arrives as slot 0 with the same rest.
        auto n = numberAfter(rest, "button ", kJoystickButtons);
        if (!n) return std::nullopt;
        return across(slot, joystickButton(1, *n), kJoystickButtons);
    }
    return std::nullopt;
}

std::optional<int> buttonIndex(std::string_view name) {
    auto query = buttonQuery(name);
    if (!query) return std::nullopt;
    // For a name without a slot this is slot 1's button, so "controller a" and "controller 1 a"
    // give the same index.
    return query->first;
}

int buttonSlot(int index) {
    // Slots count from 1, hence the + 1: index kJoystickBase + kJoystickButtons is the first
    // button of slot 2. Keys, mouse buttons and indices outside both device ranges give 0.
    if (index >= kJoystickBase && index < kControllerBase)
        return (index - kJoystickBase) / kJoystickButtons + 1;
    if (index >= kControllerBase && index < kButtonCount)
        return (index - kControllerBase) / kControllerButtons + 1;
    return 0;
}

std::string buttonName(int index) {
    const Tables& t = tables();
    if (auto it = t.byIndex.find(index); it != t.byIndex.end()) return std::string(it->second);
    if (index >= kMouseBase && index < kMouseBase + kMouseButtons) {
        return "mouse " + std::to_string(index - kMouseBase);
    }
    // In the two device ranges below the slot is at least 1, so the name written always picks one
    // device. For other indices the 0 is not used.
    std::string slot = std::to_string(buttonSlot(index));
    if (index >= kJoystickBase && index < kControllerBase) {
        return "joystick " + slot + " button " + std::to_string((index - kJoystickBase) % kJoystickButtons);
    }
    if (index >= kControllerBase && index < kButtonCount) {
        // The remainder drops the slot's block: kControllerBase + kControllerButtons + 3 is slot
        // 2, button 3, named "controller 2 y".
        int button = (index - kControllerBase) % kControllerButtons;
        // A block may hold more buttons than there are names; those without one fall through to
        // the empty string.
        if (button < kNamedControllerButtons) return "controller " + slot + " " + kControllerNames[button];
    }
    return {};
}

}  // namespace hm::input
