#pragma once
#include <glm/vec2.hpp>

namespace hm::render {

// Size of the game's screen in pixels, set by the render system each frame (1280x720 until then).
glm::ivec2 screenSize();
void setScreenSize(glm::ivec2 size);

}  // namespace hm::render
