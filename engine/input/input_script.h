#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::input {

// One timed event of a scripted run; frames count from the first frame after the script starts.
struct ScriptEvent {
    enum class Kind { Down, Up, Axis, MouseMove, Wheel, Connect, Disconnect, Text };
    int frame = 0;
    Kind kind = Kind::Down;
    int button = 0;      // Down / Up: an index of buttons.h
    std::string axis;    // Axis
    float x = 0, y = 0;  // Axis value in x; MouseMove position (pixels, origin top left); Wheel notches in x
    int slot = 0;        // Connect: the device slot asked for (0: the lowest free); Disconnect: the slot
    bool joystick = false;  // Connect: a plain joystick rather than a game controller
    std::string text;       // Text: typed text (UTF-8), as the keyboard's text input delivers it
};

// A parsed input script (docs/input-script-format.md), events in frame order.
struct InputScript {
    std::vector<ScriptEvent> events;
    int lastFrame() const { return events.empty() ? -1 : events.back().frame; }
};

// Bad lines are logged with `sourceName` and their line number and skipped; the rest is kept.
InputScript parseInputScript(std::string_view text, std::string_view sourceName);
// One line of the format, as the recorder writes it.
std::string formatScriptEvent(const ScriptEvent& event);

}  // namespace hm::input
