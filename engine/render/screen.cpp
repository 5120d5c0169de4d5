/*
 * Keeps one screen size shared by the whole program.
 */
#include "engine/render/screen.h"

#include <glm/common.hpp>

namespace hm::render {

namespace {
glm::ivec2 gScreen{1280, 720};
}

glm::ivec2 screenSize() {
    return gScreen;
}
void setScreenSize(glm::ivec2 size) {
    // Each side is at least 1, so 0x720 becomes 1x720.
    gScreen = glm::max(size, glm::ivec2(1));
}

}  // namespace hm::render
