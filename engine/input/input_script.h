#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/script_conditions.h"

namespace hm::input {

// One timed event of a scripted run; frames count from the start of its part of the script (the script
// start, or the frame the wait before it held).
struct ScriptEvent {
    enum class Kind { Down, Up, Axis, MouseMove, Wheel, Connect, Disconnect, Text, Exit };
    int frame = 0;
    Kind kind = Kind::Down;
    int button = 0;      // Down / Up: an index of buttons.h
    std::string axis;    // Axis
    float x = 0, y = 0;  // Axis value in x; MouseMove position (pixels, origin top left); Wheel notches in x
    int slot = 0;        // Connect: the device slot asked for (0: the lowest free); Disconnect: the slot;
                         // Exit: the exit code
    bool joystick = false;  // Connect: a plain joystick rather than a game controller
    std::string text;       // Text: typed text (UTF-8), as the keyboard's text input delivers it
};

// A line that stops the script's clock until the game is in some state: `wait`, `talk` or `choose`.
struct ScriptWait {
    enum class Kind {
        Until,   // until `until` holds
        Talk,    // taps `key` whenever `ready` holds, until `until` holds
        Choose,  // taps `key` once `ready` holds
    };
    Kind kind = Kind::Until;
    ScriptPredicate until, ready;
    int key = 0;      // Talk / Choose: an index of buttons.h
    int within = -1;  // frames before it times out; -1: never
    std::string where;      // "FILE:LINE"
    std::string condition;  // as written, for the timeout message
};

// The events that follow a wait, timed from the frame it held.
struct ScriptStep {
    ScriptWait wait;
    std::vector<ScriptEvent> events;
};

// A parsed input script (docs/input-script-format.md): the events before the first wait, then one step
// per wait, events of each part in frame order.
struct InputScript {
    std::vector<ScriptEvent> events;
    std::vector<ScriptStep> steps;
    int lastFrame() const { return events.empty() ? -1 : events.back().frame; }
    // Some line ends the run (`exit`).
    bool endsRun() const;
};

// Where the parser finds conditions and included files.
struct ScriptSources {
    const ScriptConditions* conditions = &ScriptConditions::global();
    // The text of an `include`d file by its path; none when it cannot be read. Without a reader an
    // include is a bad line.
    std::function<std::optional<std::string>(std::string_view path)> read;
};

// Bad lines are logged with `sourceName` and their line number and skipped; the rest is kept.
InputScript parseInputScript(std::string_view text, std::string_view sourceName, const ScriptSources& sources = {});
// One line of the format, as the recorder writes it.
std::string formatScriptEvent(const ScriptEvent& event);

}  // namespace hm::input
