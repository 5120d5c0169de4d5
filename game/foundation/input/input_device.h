#pragma once
#include <string>

#include "game/foundation/input/action_bindings.h"

namespace game {

// Which device the player used last, so screens show the prompts of the keys or buttons in their hand:
// a controller button or stick push makes it the controller, a key, mouse button or mouse move the
// keyboard. Asked once or more a frame by whatever shows prompts; the first question of a frame looks.
struct InputDevice {
    InputDevice() = delete;

    enum class Kind { Keyboard = 0, Controller = 1 };

    static Kind current();
    // Back to the keyboard (a new game world, a test).
    static void reset();
};

// What a prompt shows for an action of a screen on a device: the first binding of that device's kind,
// on the keyboard an arrow, Enter or Esc before letters ("return" reads "Enter", "controller a" reads
// "A"); empty when the device has none.
std::string promptName(Screen screen, InputAction action, InputDevice::Kind device, int player = 0);
// The display name of one engine button name.
std::string promptNameOf(const std::string& button);

}  // namespace game
