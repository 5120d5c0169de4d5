/*
 * Reads the mouse for the menus and tests it against the objects' rectangles on screen. pointed
 * combines the rest: it answers only when the mouse has moved or clicked, and then returns the
 * first target under it. The movement is worked out once a frame and shared by all callers through
 * seen.
 */
#include "game/menus/common/menu_pointer.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/menus/common/ui_input.h"

namespace game {
namespace {

struct Seen {
    const hm::input::Input* input = nullptr;
    // Stands for no frame read yet.
    uint64_t frame = ~uint64_t(0);
    glm::vec2 last{0.0f}, now{0.0f};
};
Seen seen;

void look() {
    const hm::input::Input* input = hm::input::Input::current();
    if (!input) return;
    // A new input starts with both positions equal, so its first look does not count as a move.
    if (input != seen.input) seen = {input, ~uint64_t(0), input->mousePosition(), input->mousePosition()};
    // Without this, a second call in the frame would copy now into last and lose the move: from x
    // 10 to 14, the first call keeps 10 and 14, another would make both 14.
    if (input->frame() == seen.frame) return;
    seen.frame = input->frame();
    seen.last = seen.now;
    seen.now = input->mousePosition();
}

}  // namespace

std::optional<glm::vec2> MenuPointer::position() {
    const hm::input::Input* input = hm::input::Input::current();
    if (!input) return std::nullopt;
    return input->mousePosition();
}

bool MenuPointer::moved() {
    look();
    return seen.input && seen.now != seen.last;
}

bool MenuPointer::clicked() {
    const hm::input::Input* input = hm::input::Input::current();
    return input && !UIInput::consumed() && input->getMouseButtonDown(0);
}

bool MenuPointer::held() {
    const hm::input::Input* input = hm::input::Input::current();
    return input && input->getMouseButton(0);
}

glm::vec4 MenuPointer::screenRect(const hm::GameObject& object) {
    const hm::ui::Canvas* canvas = object.getComponentInParent<hm::ui::Canvas>();
    float scale = canvas ? canvas->scaleFor(hm::render::screenSize()) : 1.0f;
    // Scales position and size alike: at scale 2, x 10 with width 100 becomes 20 with width 200.
    return hm::ui::rectOf(object) * scale;
}

bool MenuPointer::over(const hm::GameObject& object) {
    auto at = position();
    if (!at || !object.activeInHierarchy()) return false;
    glm::vec4 r = screenRect(object);
    // The far edges are left out, so a point on the border of two touching items belongs to one of
    // them.
    return at->x >= r.x && at->y >= r.y && at->x < r.x + r.z && at->y < r.y + r.w;
}

std::optional<int> MenuPointer::pointed(const std::vector<hm::Handle<hm::GameObject>>& targets) {
    // A mouse at rest picks nothing, so it does not pull the choice back after the keys have moved
    // it.
    if (!moved() && !clicked()) return std::nullopt;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (const hm::GameObject* target = targets[i].get(); target && over(*target)) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace game
