#pragma once
#include <array>
#include <bitset>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine_system.h"
#include "engine/input/axis_names.h"
#include "engine/input/buttons.h"
#include "engine/input/devices.h"
#include "engine/input/input_script.h"

union SDL_Event;

namespace hm::input {

// The frame's view of the player's devices. Events (from the window's event pump or from a script)
// collect between frames; beginFrame turns them into one snapshot that every query of the frame reads,
// so a press and release between two frames still counts as down and up for one frame.
//
// Game controllers and plain joysticks each have a device slot (devices.h) with its own buttons and
// axes: "controller 2 a" is only the second pad's A, "controller a" any pad's. A device that is
// unplugged releases what it held.
class Input final : public EngineSystem {
  public:
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The input system made last that still lives; none before one exists.
    static Input* current();

    // Takes key, text, mouse, joystick, controller, device hot-plug and window-size events; ignores the rest.
    // A device that is added is opened here (as a game controller when SDL has a mapping for it, else
    // as a plain joystick); the caller only has to have SDL's game-controller subsystem running.
    void handleEvent(const SDL_Event& event);

    void beginFrame(World&) override { beginFrame(); }
    void beginFrame();
    // Snapshots taken so far.
    uint64_t frame() const { return frame_; }

    // By name (buttons.h); an unknown name answers false.
    bool getKeyDown(std::string_view name) const { return test(down_, name); }
    bool getKey(std::string_view name) const { return test(held_, name); }
    bool getKeyUp(std::string_view name) const { return test(up_, name); }
    bool anyKeyDown() const { return down_.any(); }
    bool anyKey() const { return held_.any(); }

    // 0 left, 1 right, 2 middle.
    bool getMouseButtonDown(int button) const { return mouseTest(down_, button); }
    bool getMouseButton(int button) const { return mouseTest(held_, button); }
    bool getMouseButtonUp(int button) const { return mouseTest(up_, button); }
    // Pixels, origin bottom left.
    glm::vec2 mousePosition() const { return {mouse_.x, float(screenSize_.y) - mouse_.y}; }
    // Wheel notches this frame, positive away from the player.
    float mouseWheel() const { return wheel_; }

    // -1..1 with the dead zone applied: inside it the answer is exactly 0. Names: "horizontal" and
    // "vertical" (arrows, a/d, w/s and any pad's left stick), the controller's "leftx", "lefty",
    // "rightx", "righty", "lefttrigger", "righttrigger" (any pad: the one pushed farthest) or with a slot
    // ("controller 2 leftx"), "joystick axis N" or "joystick 2 axis N", and "mouse scrollwheel".
    float axis(std::string_view name) const;
    // A named device axis as the previous snapshot saw it (dead zone applied), so that a stick pushed
    // past a threshold can count as a press for one frame; the composite axes answer 0.
    float previousAxis(std::string_view name) const;
    float deadZone = 0.19f;

    // Text typed since the last snapshot (UTF-8, as the keyboard layout and the input method made it),
    // and the input method's composition still in progress with its cursor (in code points).
    const std::string& typedText() const { return typed_; }
    const std::string& composition() const { return composition_; }
    int compositionCursor() const { return compositionCursor_; }
    // While hidden, the recorder leaves out keys and typed text: a password being typed.
    void hideTyping(bool hidden) { typingHidden_ = hidden; }

    // Device slots 1..kDeviceSlots.
    bool connected(int slot) const { return devices_.connected(slot); }
    const Devices::Slot& device(int slot) const { return devices_.slot(slot); }
    // A device without SDL behind it (scripts, tests): the slot it took, or 0 when all are taken.
    int connectDevice(Devices::Kind kind, std::string name, int wantedSlot = 0);
    // Unplugs a device: whatever it held goes up in the next snapshot and its axes return to 0.
    void disconnectDevice(int slot);

    glm::ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }
    // Where the screen's top-left corner sits in the window's pointer coordinates (a letterboxed picture
    // is offset by its bars); window pointer events are taken relative to it.
    void setPointerOrigin(glm::ivec2 topLeft) { pointerOrigin_ = topLeft; }

    // Raw events, as the window and scripts deliver them; visible from the next snapshot.
    void press(int button);
    void release(int button);
    void setAxis(std::string_view name, float value);
    void moveMouse(glm::vec2 topLeftPixels);
    void scroll(float notches);
    void type(std::string_view utf8);
    void compose(std::string_view utf8, int cursor);

    // Scripted input: frame 0 of the script is the next snapshot. Replaces a script still playing.
    void play(InputScript script);
    bool playing() const { return scriptPlaying_; }
    // The script playing (or played last).
    const InputScript& script() const { return script_; }
    // The code of the script's `exit` line, once it was reached.
    std::optional<int> scriptExit() const { return scriptExit_; }
    // A wait ran out of its `within` frames: the script stopped there (the error was logged).
    bool scriptTimedOut() const { return scriptTimedOut_; }

    // The recorder writes every raw event from now on, in the script format.
    void startRecording();
    std::string stopRecording();
    bool recording() const { return recording_; }

  private:
    using Bits = std::bitset<kButtonCount>;
    struct AxisValue {
        float latest = 0;    // as the last event left it
        float snapshot = 0;  // as this frame's snapshot took it
        float previous = 0;  // as the snapshot before took it
    };
    bool test(const Bits& bits, std::string_view name) const;
    bool mouseTest(const Bits& bits, int button) const {
        return button >= 0 && button < kMouseButtons && bits.test(kMouseBase + button);
    }
    float rawAxis(const AxisRef& ref) const;
    float deviceAxis(const AxisRef& ref, float AxisValue::*which) const;
    AxisValue* axisValue(const AxisRef& ref);
    float applyDeadZone(float v) const;
    int eventSlot(int32_t instance, Devices::Kind kind);
    void releaseSlot(int slot);
    void applyScript();
    const std::vector<ScriptEvent>& scriptPart() const;
    bool applyScriptEvent(const ScriptEvent& e);
    bool stepWait();
    void record(ScriptEvent event);

    Bits held_, down_, up_;                       // the snapshot
    Bits pendingHeld_, pendingDown_, pendingUp_;  // collected since the last snapshot
    std::array<std::array<AxisValue, kControllerAxes>, kDeviceSlots> controllerAxes_{};
    std::array<std::array<AxisValue, kJoystickAxes>, kDeviceSlots> joystickAxes_{};
    Devices devices_;
    glm::vec2 mouse_{0.0f}, pendingMouse_{0.0f};
    float wheel_ = 0, pendingWheel_ = 0;
    std::string typed_, pendingTyped_, composition_, pendingComposition_;
    int compositionCursor_ = 0, pendingCompositionCursor_ = 0;
    bool typingHidden_ = false;
    glm::ivec2 screenSize_{1280, 720};
    glm::ivec2 pointerOrigin_{0, 0};
    uint64_t frame_ = 0;

    InputScript script_;
    bool scriptPlaying_ = false;
    size_t scriptStep_ = 0;  // 0: the events before the first wait; N: script_.steps[N - 1]
    size_t scriptNext_ = 0;  // the next event of that part
    uint64_t scriptStart_ = 0;  // the frame that part's frame 0 is
    // The wait of the next step: checked from waitFrom_, waitCounted_ frames counted towards `within`,
    // the talk or choice key pressed in the frame before.
    uint64_t waitFrom_ = 0;
    int waitCounted_ = 0;
    bool waitKeyDown_ = false;
    std::optional<int> scriptExit_;
    bool scriptTimedOut_ = false;

    bool recording_ = false;
    uint64_t recordStart_ = 0;
    std::string recorded_;

    Input* previousCurrent_ = nullptr;
};

}  // namespace hm::input
