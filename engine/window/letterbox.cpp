/*
 * Fits a picture of fixed shape into a window with whole-number arithmetic, taking the tighter
 * direction as the limit.
 */
#include "engine/window/letterbox.h"

#include <algorithm>
#include <glm/common.hpp>

namespace hm {

glm::ivec4 letterboxRect(glm::ivec2 window, glm::ivec2 design) {
    window = glm::max(window, glm::ivec2(0));
    if (design.x <= 0 || design.y <= 0) return {0, 0, window.x, window.y};
    glm::ivec2 picture;
    int scale = std::min(window.x / design.x, window.y / design.y);
    if (scale >= 1) {
        // 1366 x 768 over 320 x 180 gives scale 4: 1280 x 720, placed at {43, 24}.
        picture = design * scale;
    } else if (static_cast<long>(window.x) * design.y <= static_cast<long>(window.y) * design.x) {
        picture = {window.x, static_cast<int>(static_cast<long>(window.x) * design.y / design.x)};
    } else {
        picture = {static_cast<int>(static_cast<long>(window.y) * design.x / design.y), window.y};
    }
    return {(window.x - picture.x) / 2, (window.y - picture.y) / 2, picture.x, picture.y};
}

}  // namespace hm
