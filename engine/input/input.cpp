/*
 * Collects input from SDL events, direct calls and a playing script as pending state, and once a
 * frame copies it into the snapshot that button queries read. handleEvent translates SDL's events
 * into the same press, release, setAxis and similar calls that script lines use, so the recorder
 * sees both sources alike. beginFrame plays the script first, then takes the snapshot, clears what
 * lasts one frame and advances the frame counter. That counter is also the clock for script lines,
 * waits and recorded lines.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace hm::input {
namespace {

Input* g_current = nullptr;

// Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp brings it back into
// range.
float stickValue(Sint16 raw) {
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

ScriptEvent buttonEvent(ScriptEvent::Kind kind, int button) {
    ScriptEvent e;
    e.kind = kind;
    e.button = button;
    return e;
}

ScriptEvent deviceEvent(ScriptEvent::Kind kind, int slot, bool joystick) {
    ScriptEvent e;
    e.kind = kind;
    e.slot = slot;
    e.joystick = joystick;
    return e;
}

}  // namespace

// A new Input becomes the current one and remembers its predecessor, which the destructor puts
// back if this one is still current.
Input::Input() : previousCurrent_(g_current) {
    g_current = this;
}

Input::~Input() {
    if (g_current == this) g_current = previousCurrent_;
}

Input* Input::current() {
    return g_current;
}

void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is skipped because each repeat would otherwise count as a fresh press
            // while the key is simply held.
            if (!e.key.repeat && e.key.keysym.scancode < kKeyCount) press(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode < kKeyCount) release(e.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT:
            type(e.text.text);
            break;
        case SDL_TEXTEDITING:
            compose(e.edit.text, e.edit.start);
            break;
        case SDL_TEXTEDITING_EXT:
            // The extended event holds a pointer instead of an array, and a string_view cannot be
            // built from null.
            compose(e.editExt.text ? e.editExt.text : "", e.editExt.start);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers left, middle, right as 1, 2, 3; the game numbers them 0, 2, 1.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : e.button.button - 1;
            // Further buttons move down by one: SDL's 4 becomes 3 and its 8 becomes 7, while 9
            // becomes 8 and is dropped, as it would land in the joystick block.
            if (button < 0 || button >= kMouseButtons) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                press(kMouseBase + button);
            } else {
                release(kMouseBase + button);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // With the origin at x 100, a pointer at window x 250 is stored as 150.
            moveMouse({float(e.motion.x - pointerOrigin_.x), float(e.motion.y - pointerOrigin_.y)});
            break;
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so negating it keeps positive meaning
            // away from the player.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            scroll(notches);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (int slot = devices_.openController(e.cdevice.which))
                record(deviceEvent(ScriptEvent::Kind::Connect, slot, false));
            break;
        case SDL_JOYDEVICEADDED:
            // A device SDL can map is opened by its controller event, which follows this one.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(e.jdevice.which)) break;
            if (int slot = devices_.openJoystick(e.jdevice.which))
                record(deviceEvent(ScriptEvent::Kind::Connect, slot, true));
            break;
        // On removal `which` is an instance id, not the device index an added event carries. Both
        // event structs hold it in the same place, so one read serves both.
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEREMOVED:
            // Both arrive for a controller; the second finds its slot already free.
            if (int slot = devices_.slotOf(e.cdevice.which)) disconnectDevice(slot);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            int slot = eventSlot(e.jbutton.which, Devices::Kind::Joystick);
            // A button past the block would reach into the next slot: button 32 of slot 1 has the
            // same index, 552, as button 0 of slot 2.
            if (!slot || e.jbutton.button >= kJoystickButtons) break;
            int button = joystickButton(slot, e.jbutton.button);
            e.type == SDL_JOYBUTTONDOWN ? press(button) : release(button);
            break;
        }
        case SDL_JOYAXISMOTION: {
            int slot = eventSlot(e.jaxis.which, Devices::Kind::Joystick);
            if (slot && e.jaxis.axis < kJoystickAxes)
                setAxis(axisName({AxisRef::Kind::Joystick, slot, e.jaxis.axis}), stickValue(e.jaxis.value));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int slot = eventSlot(e.cbutton.which, Devices::Kind::Controller);
            if (!slot || e.cbutton.button >= kControllerButtons) break;
            int button = controllerButton(slot, e.cbutton.button);
            e.type == SDL_CONTROLLERBUTTONDOWN ? press(button) : release(button);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int slot = eventSlot(e.caxis.which, Devices::Kind::Controller);
            // setAxis finds its target by name, so an axis the game has no name for is dropped
            // here.
            if (slot && controllerAxisName(e.caxis.axis))
                setAxis(axisName({AxisRef::Kind::Controller, slot, e.caxis.axis}), stickValue(e.caxis.value));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                setScreenSize({e.window.data1, e.window.data2});
            break;
        default:
            break;
    }
}

// Gives the slot an event belongs to, or 0 when the event is to be ignored. An unknown instance is
// attached without a handle, so freeing its slot later does not close a device that was opened
// elsewhere.
int Input::eventSlot(int32_t instance, Devices::Kind kind) {
    if (int slot = devices_.slotOf(instance)) {
        // A game controller's joystick events repeat its controller events under other names.
        return devices_.slot(slot).kind == kind ? slot : 0;
    }
    // A controller open in SDL but without a slot yet can send joystick events first. Letting them
    // claim a joystick slot would make the kind check above reject the controller's own events.
    if (kind == Devices::Kind::Joystick && SDL_GameControllerFromInstanceID(instance)) return 0;
    // Events of a device opened elsewhere: it takes a slot as if it had just been plugged in.
    int slot = devices_.attach(kind, kind == Devices::Kind::Controller ? "controller" : "joystick", instance);
    if (slot) record(deviceEvent(ScriptEvent::Kind::Connect, slot, kind == Devices::Kind::Joystick));
    return slot;
}

int Input::connectDevice(Devices::Kind kind, std::string name, int wantedSlot) {
    if (kind == Devices::Kind::None) return 0;
    int slot = devices_.attach(kind, std::move(name), -1, wantedSlot);
    // The recorded slot is the one taken, not the one wanted, so a replay asks for the same place.
    if (slot) record(deviceEvent(ScriptEvent::Kind::Connect, slot, kind == Devices::Kind::Joystick));
    return slot;
}

void Input::disconnectDevice(int slot) {
    if (!devices_.connected(slot)) return;
    // Button releases are recorded ahead of the disconnect. The axes' return to 0 is not recorded,
    // but replaying the disconnect runs this same code and resets them again.
    releaseSlot(slot);
    devices_.detach(slot);
    record(deviceEvent(ScriptEvent::Kind::Disconnect, slot, false));
}

// Needs a slot in 1..kDeviceSlots, which disconnectDevice has checked. It tests pendingHeld_, not
// the snapshot, so a button pressed since the last frame is let go too, and buttons that were not
// held report no release.
void Input::releaseSlot(int slot) {
    for (int b = 0; b < kJoystickButtons; ++b) {
        int index = joystickButton(slot, b);
        if (pendingHeld_.test(index)) release(index);
    }
    for (int b = 0; b < kControllerButtons; ++b) {
        int index = controllerButton(slot, b);
        if (pendingHeld_.test(index)) release(index);
    }
    for (AxisValue& value : controllerAxes_[slot - 1]) value.latest = 0;
    for (AxisValue& value : joystickAxes_[slot - 1]) value.latest = 0;
}

void Input::press(int button) {
    if (button < 0 || button >= kButtonCount) return;
    // Held and down are separate bits: a press and release between two snapshots clears held but
    // leaves both down and up set for the next one.
    pendingHeld_.set(button);
    pendingDown_.set(button);
    record(buttonEvent(ScriptEvent::Kind::Down, button));
}

void Input::release(int button) {
    if (button < 0 || button >= kButtonCount) return;
    pendingHeld_.reset(button);
    pendingUp_.set(button);
    record(buttonEvent(ScriptEvent::Kind::Up, button));
}

void Input::setAxis(std::string_view name, float value) {
    auto ref = axisRef(name);
    AxisValue* target = ref ? axisValue(*ref) : nullptr;
    if (!target) {
        log::warning("Input: no axis can be set by the name " + std::string(name));
        return;
    }
    // std::clamp passes NaN through, so a non-finite value is replaced with 0 before it can stay
    // in the table.
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    target->latest = value;
    if (!recording_) return;
    // The recorded line names slot 1 outright, because that is where axisValue stored a value
    // given without a slot.
    if (ref->slot == 0) ref->slot = 1;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Axis;
    e.axis = axisName(*ref);
    e.x = value;
    record(std::move(e));
}

// A device axis named without a slot is set on slot 1, as "controller a" presses slot 1's A.
Input::AxisValue* Input::axisValue(const AxisRef& ref) {
    int slot = std::max(ref.slot, 1) - 1;
    if (ref.kind == AxisRef::Kind::Controller) return &controllerAxes_[slot][ref.axis];
    if (ref.kind == AxisRef::Kind::Joystick) return &joystickAxes_[slot][ref.axis];
    // The wheel and the composite axes have no stored value of their own; null makes setAxis log a
    // warning.
    return nullptr;
}

void Input::moveMouse(glm::vec2 topLeftPixels) {
    pendingMouse_ = topLeftPixels;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::MouseMove;
    e.x = topLeftPixels.x;
    e.y = topLeftPixels.y;
    record(std::move(e));
}

void Input::scroll(float notches) {
    // Notches add up between snapshots, so events of 1 and 0.5 give 1.5, whereas of several mouse
    // moves only the last position counts.
    pendingWheel_ += notches;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Wheel;
    e.x = notches;
    record(std::move(e));
}

void Input::type(std::string_view utf8) {
    pendingTyped_ += utf8;
    // Committed text ends the composition it came from.
    pendingComposition_.clear();
    pendingCompositionCursor_ = 0;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Text;
    e.text = std::string(utf8);
    record(std::move(e));
}

void Input::compose(std::string_view utf8, int cursor) {
    // Each call replaces the whole composition. It is not recorded; only the text finally
    // committed through type is.
    pendingComposition_ = std::string(utf8);
    pendingCompositionCursor_ = std::max(cursor, 0);
}

void Input::beginFrame() {
    // The script runs before anything is copied, so its lines for this frame are part of this very
    // snapshot.
    applyScript();
    typed_.swap(pendingTyped_);
    pendingTyped_.clear();
    composition_ = pendingComposition_;
    compositionCursor_ = pendingCompositionCursor_;
    // Held is copied and kept, since a button stays held until its release; down and up are
    // cleared below so that they last one frame.
    held_ = pendingHeld_;
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_.reset();
    pendingUp_.reset();
    mouse_ = pendingMouse_;
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    auto roll = [](auto& table) {
        for (auto& slot : table) {
            for (AxisValue& value : slot) {
                // The order matters: if a value went from 0.2 to 0.8, previous takes 0.2 and
                // snapshot then takes 0.8. The other way round both would be 0.8.
                value.previous = value.snapshot;
                value.snapshot = value.latest;
            }
        }
    };
    roll(controllerAxes_);
    roll(joystickAxes_);
    // Counted up last, so a script started with play finds its frame 0 at the next call, while
    // frame_ still equals scriptStart_.
    ++frame_;
}

const std::vector<ScriptEvent>& Input::scriptPart() const {
    return scriptStep_ == 0 ? script_.events : script_.steps[scriptStep_ - 1].events;
}

// False once the script has ended.
bool Input::applyScriptEvent(const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            press(e.button);
            break;
        case ScriptEvent::Kind::Up:
            release(e.button);
            break;
        case ScriptEvent::Kind::Axis:
            setAxis(e.axis, e.x);
            break;
        case ScriptEvent::Kind::MouseMove:
            moveMouse({e.x, e.y});
            break;
        case ScriptEvent::Kind::Wheel:
            scroll(e.x);
            break;
        case ScriptEvent::Kind::Connect:
            connectDevice(e.joystick ? Devices::Kind::Joystick : Devices::Kind::Controller,
                          e.joystick ? "scripted joystick" : "scripted controller", e.slot);
            break;
        case ScriptEvent::Kind::Disconnect:
            disconnectDevice(e.slot);
            break;
        case ScriptEvent::Kind::Text:
            type(e.text);
            break;
        case ScriptEvent::Kind::Exit:
            // An exit line carries its code in the slot field. Lines after it are not applied,
            // even those of the same frame.
            scriptExit_ = e.slot;
            scriptPlaying_ = false;
            return false;
    }
    return true;
}

// One frame of the next step's wait; true when it is over.
bool Input::stepWait() {
    const ScriptWait& wait = script_.steps[scriptStep_].wait;
    // Second half of a key press begun the frame before. A Choose wait is over after this one
    // press; a talk is over only if its condition now holds, and otherwise goes on to press again
    // once it is ready.
    if (waitKeyDown_) {
        // A press in the same frame as this release would be a second confirm of the same line.
        release(wait.key);
        waitKeyDown_ = false;
        return wait.kind == ScriptWait::Kind::Choose || wait.until();
    }
    // The condition is asked before the key is pressed, so a talk that has already reached its
    // goal gets no further press.
    if (wait.kind != ScriptWait::Kind::Choose && wait.until()) return true;
    if (wait.kind != ScriptWait::Kind::Until && wait.ready()) {
        press(wait.key);
        waitKeyDown_ = true;
        waitCounted_ = 0;  // a talk's `within` bounds each line, not the whole conversation
        return false;
    }
    const ScriptConditions& conditions = ScriptConditions::global();
    // Frames spent in a reading pause do not count towards the limit, nor do those that press or
    // release the wait's key.
    if (conditions.readingPause && conditions.readingPause()) return false;
    // A negative `within` sets no limit. With 2, the first two counted frames pass and the third
    // stops the script.
    if (wait.within >= 0 && ++waitCounted_ > wait.within) {
        log::error("輸入腳本等待逾時：" + wait.where + " " + wait.condition);
        scriptTimedOut_ = true;
        scriptPlaying_ = false;
    }
    return false;
}

void Input::applyScript() {
    while (scriptPlaying_) {
        const std::vector<ScriptEvent>& part = scriptPart();
        // A line's frame is relative to its part: with a start of 100, a line at frame 5 is
        // applied when frame_ is 105. Lines of one frame are applied together, in their written
        // order.
        while (scriptNext_ < part.size() && scriptStart_ + uint64_t(part[scriptNext_].frame) <= frame_) {
            if (!applyScriptEvent(part[scriptNext_++])) return;
        }
        if (scriptNext_ < part.size()) return;
        if (scriptStep_ >= script_.steps.size()) {
            scriptPlaying_ = false;
            return;
        }
        // A wait is first asked in the frame after the last line before it, so a tap has completed.
        uint64_t from = scriptStart_ + uint64_t(part.empty() ? (scriptStep_ == 0 ? 0 : 1) : part.back().frame + 1);
        // If the part began at 100 and its last line is at frame 5, the wait is first asked at
        // 106. waitFrom_ is 0 on a new step, so the counter is reset once and then left to run. An
        // empty part after a wait still costs one frame, so two waits in a row are not answered in
        // the same frame.
        if (waitFrom_ < from) {
            waitFrom_ = from;
            waitCounted_ = 0;
        }
        if (frame_ < waitFrom_ || !stepWait()) return;
        // The new step's frames count from the current one, and the loop goes round again so that
        // its frame 0 lines still reach this snapshot.
        ++scriptStep_;
        scriptNext_ = 0;
        scriptStart_ = frame_;
        waitFrom_ = 0;
    }
}

void Input::play(InputScript script) {
    script_ = std::move(script);
    scriptPlaying_ = true;
    scriptStep_ = 0;
    scriptNext_ = 0;
    scriptStart_ = frame_;
    waitFrom_ = 0;
    waitCounted_ = 0;
    waitKeyDown_ = false;
    scriptExit_.reset();
    scriptTimedOut_ = false;
}

void Input::startRecording() {
    recording_ = true;
    recordStart_ = frame_;
    recorded_ = "# recorded input\n";
}

std::string Input::stopRecording() {
    recording_ = false;
    // The text is moved out rather than copied; startRecording assigns it afresh.
    return std::move(recorded_);
}

void Input::record(ScriptEvent event) {
    if (!recording_) return;
    bool typing = event.kind == ScriptEvent::Kind::Text ||
                  ((event.kind == ScriptEvent::Kind::Down || event.kind == ScriptEvent::Kind::Up) && event.button < kKeyCount);
    // Key indices lie below kKeyCount, so mouse and device buttons are still recorded while typing
    // is hidden.
    if (typing && typingHidden_) return;
    // Counted from the start of the recording, as play counts from its own start, so an event
    // replays the same number of snapshots in.
    event.frame = int(frame_ - recordStart_);
    recorded_ += formatScriptEvent(event);
    recorded_ += '\n';
}

bool Input::test(const Bits& bits, std::string_view name) const {
    auto query = buttonQuery(name);
    if (!query) return false;
    // A query with first 648, count 4 and stride 32 tests 648, 680, 712 and 744: the same
    // controller button in each of the four slots.
    for (int i = 0, index = query->first; i < query->count; ++i, index += query->stride)
        if (bits.test(index)) return true;
    return false;
}

// One device axis, or of every slot the value farthest from rest (the first slot on a tie).
float Input::deviceAxis(const AxisRef& ref, float AxisValue::*which) const {
    // A generic lambda, because the two tables may differ in axes per slot and so in type.
    // Distance from rest ignores the sign: of -0.8 and 0.5 it picks -0.8.
    auto pick = [&](const auto& table) {
        if (ref.slot != 0) return table[ref.slot - 1][ref.axis].*which;
        float best = 0;
        for (const auto& slot : table)
            if (std::fabs(slot[ref.axis].*which) > std::fabs(best)) best = slot[ref.axis].*which;
        return best;
    };
    return ref.kind == AxisRef::Kind::Controller ? pick(controllerAxes_) : pick(joystickAxes_);
}

float Input::rawAxis(const AxisRef& ref) const {
    using K = AxisRef::Kind;
    // Either key of a pair counts once, so right and d together still give 1. Opposite keys cancel
    // to 0, and the composite axes then fall back to the stick.
    auto keys = [this](int positive, int negative, int positive2, int negative2) {
        return float(held_.test(positive) || held_.test(positive2)) -
               float(held_.test(negative) || held_.test(negative2));
    };
    switch (ref.kind) {
        case K::Wheel:
            return wheel_;
        case K::Horizontal: {
            float k = keys(SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_D, SDL_SCANCODE_A);
            return k != 0 ? k : deviceAxis({K::Controller, 0, SDL_CONTROLLER_AXIS_LEFTX}, &AxisValue::latest);
        }
        case K::Vertical: {
            // SDL's sticks grow downwards; the game's vertical axis grows upwards.
            float k = keys(SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_W, SDL_SCANCODE_S);
            return k != 0 ? k
                          : -deviceAxis({K::Controller, 0, SDL_CONTROLLER_AXIS_LEFTY}, &AxisValue::latest);
        }
        case K::Controller:
        case K::Joystick:
            return deviceAxis(ref, &AxisValue::latest);
    }
    return 0;
}

float Input::axis(std::string_view name) const {
    auto ref = axisRef(name);
    if (!ref) return 0;
    float v = rawAxis(*ref);
    // The wheel counts notches and may exceed 1, which the dead zone's rescaling would cut off.
    return ref->kind == AxisRef::Kind::Wheel ? v : applyDeadZone(v);
}

float Input::previousAxis(std::string_view name) const {
    auto ref = axisRef(name);
    if (!ref || (ref->kind != AxisRef::Kind::Controller && ref->kind != AxisRef::Kind::Joystick)) return 0;
    return applyDeadZone(deviceAxis(*ref, &AxisValue::previous));
}

// With a dead zone of 0.19, an input of 0.595 gives 0.405 / 0.81 = 0.5, and -0.595 gives -0.5, as
// copysign restores the direction. Without the rescaling the result would jump from 0 to 0.19 at
// the edge.
float Input::applyDeadZone(float v) const {
    float magnitude = std::fabs(v);
    if (magnitude <= deadZone) return 0.0f;
    // Rescaled past the dead zone so that the value still climbs smoothly from 0 to 1.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), v);
}

}  // namespace hm::input
