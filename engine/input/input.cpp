#include "engine/input/input.h"

#include <SDL2/SDL_events.h>

#include <algorithm>
#include <cmath>

namespace hm::input {
namespace {

Input* g_current = nullptr;

float stickValue(Sint16 raw) {
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

ScriptEvent buttonEvent(ScriptEvent::Kind kind, int button) {
    ScriptEvent e;
    e.kind = kind;
    e.button = button;
    return e;
}

const char* controllerAxisName(int axis) {
    static const char* names[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    return axis >= 0 && axis < 6 ? names[axis] : nullptr;
}

}  // namespace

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
            if (!e.key.repeat && e.key.keysym.scancode < kKeyCount) press(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode < kKeyCount) release(e.key.keysym.scancode);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers left, middle, right as 1, 2, 3; the game numbers them 0, 2, 1.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : e.button.button - 1;
            if (button < 0 || button >= kMouseButtons) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                press(kMouseBase + button);
            } else {
                release(kMouseBase + button);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            moveMouse({float(e.motion.x), float(e.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            scroll(notches);
            break;
        }
        case SDL_JOYBUTTONDOWN:
            if (e.jbutton.button < kJoystickButtons) press(kJoystickBase + e.jbutton.button);
            break;
        case SDL_JOYBUTTONUP:
            if (e.jbutton.button < kJoystickButtons) release(kJoystickBase + e.jbutton.button);
            break;
        case SDL_JOYAXISMOTION:
            setAxis("joystick axis " + std::to_string(e.jaxis.axis), stickValue(e.jaxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button < kControllerButtons) press(kControllerBase + e.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button < kControllerButtons) release(kControllerBase + e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = controllerAxisName(e.caxis.axis)) setAxis(name, stickValue(e.caxis.value));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                setScreenSize({e.window.data1, e.window.data2});
            break;
        default:
            break;
    }
}

void Input::press(int button) {
    if (button < 0 || button >= kButtonCount) return;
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
    value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    axes_[std::string(name)].latest = value;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Axis;
    e.axis = std::string(name);
    e.x = value;
    record(std::move(e));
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
    pendingWheel_ += notches;
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Wheel;
    e.x = notches;
    record(std::move(e));
}

void Input::beginFrame() {
    applyScript();
    held_ = pendingHeld_;
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_.reset();
    pendingUp_.reset();
    mouse_ = pendingMouse_;
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    for (auto& [name, value] : axes_) {
        value.previous = value.snapshot;
        value.snapshot = value.latest;
    }
    ++frame_;
}

void Input::applyScript() {
    while (scriptNext_ < script_.events.size()) {
        const ScriptEvent& e = script_.events[scriptNext_];
        if (scriptStart_ + uint64_t(e.frame) > frame_) break;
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
        }
        ++scriptNext_;
    }
}

void Input::play(InputScript script) {
    script_ = std::move(script);
    scriptNext_ = 0;
    scriptStart_ = frame_;
}

void Input::startRecording() {
    recording_ = true;
    recordStart_ = frame_;
    recorded_ = "# recorded input\n";
}

std::string Input::stopRecording() {
    recording_ = false;
    return std::move(recorded_);
}

void Input::record(ScriptEvent event) {
    if (!recording_) return;
    event.frame = int(frame_ - recordStart_);
    recorded_ += formatScriptEvent(event);
    recorded_ += '\n';
}

bool Input::test(const Bits& bits, std::string_view name) const {
    auto index = buttonIndex(name);
    return index && bits.test(*index);
}

float Input::rawAxis(std::string_view name) const {
    if (name == "mouse scrollwheel") return wheel_;
    auto stick = [this](const char* key) {
        auto it = axes_.find(key);
        return it == axes_.end() ? 0.0f : it->second.latest;
    };
    auto keys = [this](int positive, int negative, int positive2, int negative2) {
        return float(held_.test(positive) || held_.test(positive2)) -
               float(held_.test(negative) || held_.test(negative2));
    };
    if (name == "horizontal") {
        float k = keys(SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_D, SDL_SCANCODE_A);
        return k != 0 ? k : stick("leftx");
    }
    if (name == "vertical") {
        // SDL's sticks grow downwards; the game's vertical axis grows upwards.
        float k = keys(SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_W, SDL_SCANCODE_S);
        return k != 0 ? k : -stick("lefty");
    }
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second.latest;
}

float Input::axis(std::string_view name) const {
    float v = rawAxis(name);
    if (name == "mouse scrollwheel") return v;
    return applyDeadZone(v);
}

float Input::previousAxis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : applyDeadZone(it->second.previous);
}

float Input::applyDeadZone(float v) const {
    float magnitude = std::fabs(v);
    if (magnitude <= deadZone) return 0.0f;
    // Rescaled past the dead zone so that the value still climbs smoothly from 0 to 1.
    return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), v);
}

}  // namespace hm::input
