/*
 * Converts between axis names and AxisRef values. axisRef tries the fixed names and bare
 * controller axes first, then strips a "controller " or "joystick " prefix, takes an optional slot
 * and parses the rest, giving nullopt when a step fails. axisName goes the other way. Both use the
 * one name table, whose positions are the axis numbers.
 */
#include "engine/input/axis_names.h"

#include <charconv>

namespace hm::input {
namespace {

constexpr const char* kControllerAxisNames[kControllerAxes] = {"leftx",  "lefty",       "rightx",
                                                               "righty", "lefttrigger", "righttrigger"};

// The end check rejects trailing characters, so "3x" fails although from_chars reads 3. Empty text
// fails through ec, and "-1" parses but falls below low.
std::optional<int> number(std::string_view digits, int low, int high) {
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < low || n > high) return std::nullopt;
    return n;
}

std::optional<int> controllerAxis(std::string_view name) {
    for (int i = 0; i < kControllerAxes; ++i)
        if (name == kControllerAxisNames[i]) return i;
    return std::nullopt;
}

// A leading "N " names slot N.
int takeSlot(std::string_view& rest) {
    // On a return of 0, rest is left untouched, so in "joystick axis 3" the word "axis" is still
    // there for the caller to match.
    size_t space = rest.find(' ');
    if (space == std::string_view::npos) return 0;
    auto slot = number(rest.substr(0, space), 1, kDeviceSlots);
    if (!slot) return 0;
    rest.remove_prefix(space + 1);
    return *slot;
}

}  // namespace

const char* controllerAxisName(int axis) {
    return axis >= 0 && axis < kControllerAxes ? kControllerAxisNames[axis] : nullptr;
}

std::optional<AxisRef> axisRef(std::string_view name) {
    using K = AxisRef::Kind;
    if (name == "horizontal") return AxisRef{K::Horizontal};
    if (name == "vertical") return AxisRef{K::Vertical};
    if (name == "mouse scrollwheel") return AxisRef{K::Wheel};
    if (auto axis = controllerAxis(name)) return AxisRef{K::Controller, 0, *axis};
    if (name.starts_with("controller ")) {
        std::string_view rest = name.substr(11);
        int slot = takeSlot(rest);
        // A slot is required here: "controller leftx" is refused, because the bare "leftx" is the
        // spelling for every slot.
        if (auto axis = controllerAxis(rest); axis && slot) return AxisRef{K::Controller, slot, *axis};
        return std::nullopt;
    }
    if (name.starts_with("joystick ")) {
        std::string_view rest = name.substr(9);
        int slot = takeSlot(rest);
        if (!rest.starts_with("axis ")) return std::nullopt;
        auto axis = number(rest.substr(5), 0, kJoystickAxes - 1);
        if (!axis) return std::nullopt;
        return AxisRef{K::Joystick, slot, *axis};
    }
    return std::nullopt;
}

std::string axisName(const AxisRef& ref) {
    using K = AxisRef::Kind;
    switch (ref.kind) {
        case K::Horizontal:
            return "horizontal";
        case K::Vertical:
            return "vertical";
        case K::Wheel:
            return "mouse scrollwheel";
        case K::Controller:
            // The axis indexes the table unchecked, so it must lie in 0..kControllerAxes - 1.
            if (ref.slot == 0) return kControllerAxisNames[ref.axis];
            return "controller " + std::to_string(ref.slot) + " " + kControllerAxisNames[ref.axis];
        case K::Joystick:
            if (ref.slot == 0) return "joystick axis " + std::to_string(ref.axis);
            return "joystick " + std::to_string(ref.slot) + " axis " + std::to_string(ref.axis);
    }
    return {};
}

}  // namespace hm::input
