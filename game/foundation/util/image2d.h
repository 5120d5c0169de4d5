#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "game/foundation/util/geometry.h"

namespace game {

// A plain RGBA image in memory, rows from y = 0 upwards, channels 0..1.
struct Image2D {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;

    Image2D() = default;
    Image2D(int w, int h, glm::vec4 fill = glm::vec4(0)) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

    glm::vec4& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const glm::vec4& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

namespace exImage2D {
// The pixels inside the rectangle, as a new image of its size; a rectangle outside the image throws.
Image2D Cut(const Image2D& origin, const RectInt& cutout);
}  // namespace exImage2D

}  // namespace game
