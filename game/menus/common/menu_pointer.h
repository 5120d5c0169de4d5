#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The mouse over menus, read from the frame's input like the keys (so scripted input drives it too):
// which of a menu's targets the pointer is over, whether it moved this frame, and clicks.
struct MenuPointer {
    MenuPointer() = delete;

    // The pointer in screen pixels from the bottom left; none without an input system.
    static std::optional<glm::vec2> position();
    // Whether the pointer moved since the last frame.
    static bool moved();
    // The left button went down this frame (and no menu has taken this frame's input).
    static bool clicked();
    // The left button is held.
    static bool held();

    // An object's rectangle on screen, in pixels from the bottom left.
    static glm::vec4 screenRect(const hm::GameObject& object);
    static bool over(const hm::GameObject& object);
    // The first active target under the pointer, when the pointer moved or clicked this frame: hovering
    // picks a choice, standing still leaves the keys in charge.
    static std::optional<int> pointed(const std::vector<hm::Handle<hm::GameObject>>& targets);
};

}  // namespace game
