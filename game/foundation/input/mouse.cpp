/*
 * Reads mouse buttons, pointer and wheel from the current input and converts the pointer to menu
 * and world coordinates. GUIPixel flips the raw position vertically, and GUIMultiply and GUIMax
 * scale that result by the screen size. World instead takes the raw position through the main
 * camera. Without an input, buttons answer false and the wheel zero.
 */
#include "game/foundation/input/mouse.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {
namespace {

using hm::input::Input;

template <bool (Input::*Query)(int) const>
bool ask(int button) {
    Input* input = Input::current();
    return input && (input->*Query)(button);
}

glm::vec2 screenSize() {
    Input* input = Input::current();
    glm::vec2 size = input ? glm::vec2(input->screenSize()) : glm::vec2(0);
    // A missing or zero size becomes 1, so callers can divide by it.
    return {size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1};
}

}  // namespace

bool mouse::button::DownMoment::Left() {
    return ask<&Input::getMouseButtonDown>(0);
}
bool mouse::button::DownMoment::Middle() {
    return ask<&Input::getMouseButtonDown>(2);
}
bool mouse::button::DownMoment::Right() {
    return ask<&Input::getMouseButtonDown>(1);
}
bool mouse::button::pressing::Left() {
    return ask<&Input::getMouseButton>(0);
}
bool mouse::button::pressing::Middle() {
    return ask<&Input::getMouseButton>(2);
}
bool mouse::button::pressing::Right() {
    return ask<&Input::getMouseButton>(1);
}
bool mouse::button::UpMoment::Left() {
    return ask<&Input::getMouseButtonUp>(0);
}
bool mouse::button::UpMoment::Middle() {
    return ask<&Input::getMouseButtonUp>(2);
}
bool mouse::button::UpMoment::Right() {
    return ask<&Input::getMouseButtonUp>(1);
}

glm::vec2 mouse::position::ScreenPixel() {
    Input* input = Input::current();
    return input ? input->mousePosition() : glm::vec2(0);
}

glm::vec2 mouse::position::GUIPixel() {
    glm::vec2 p = ScreenPixel();
    Input* input = Input::current();
    float height = input ? float(input->screenSize().y) : 0.0f;
    // On a screen 1080 high, a pointer at y = 1000 from the bottom lands at 80 from the top.
    return {p.x, height - p.y};
}

glm::vec2 mouse::position::GUIMultiply() {
    return GUIPixel() / screenSize();
}

glm::vec2 mouse::position::GUIMax() {
    // On a 1920 x 1080 screen, GUIPixel (960, 270) becomes (10, 5).
    return GUIPixel() * 20.0f / screenSize();
}

glm::vec2 mouse::position::World() {
    hm::render::Camera* camera = hm::render::Camera::main();
    if (!camera) return glm::vec2(0);
    // The game's world lies on z = 0; the distance to it matters for perspective cameras.
    float depth = std::fabs(camera->transform().position().z);
    // Depth is a distance, so a camera at z = -10 and one at z = 10 both pass 10.
    return glm::vec2(camera->screenToWorldPoint({ScreenPixel(), depth}));
}

float mouse::wheel::Delta() {
    Input* input = Input::current();
    return input ? input->axis("mouse scrollwheel") : 0.0f;
}

}  // namespace game
