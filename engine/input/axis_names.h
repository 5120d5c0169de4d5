#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/buttons.h"

namespace hm::input {

constexpr int kControllerAxes = 6;  // leftx, lefty, rightx, righty, lefttrigger, righttrigger
constexpr int kJoystickAxes = 16;   // per plain joystick

// What an axis name reads. Device axes name a slot ("controller 2 leftx", "joystick 2 axis 0") or,
// without one ("leftx", "joystick axis 0"), every slot: the value farthest from rest wins.
struct AxisRef {
    enum class Kind { Controller, Joystick, Horizontal, Vertical, Wheel };
    Kind kind = Kind::Controller;
    int slot = 0;  // 1..kDeviceSlots, or 0 for every slot
    int axis = 0;  // Controller: SDL's order; Joystick: the joystick's own axis number
};

std::optional<AxisRef> axisRef(std::string_view name);
// The name the recorder writes: always with the slot of a device axis.
std::string axisName(const AxisRef& ref);
// SDL's controller axis number as the game names it ("leftx"); none out of range.
const char* controllerAxisName(int axis);

}  // namespace hm::input
