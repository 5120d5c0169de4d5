/*
 * Copies a rectangle of an image into a new one, row by row, with four elements to a pixel and no
 * gaps between rows. A rectangle of zero width or height inside the bounds gives an image without
 * pixels.
 */
#include "game/foundation/util/ex_image2d.h"

#include <algorithm>
#include <stdexcept>

namespace game::exImage2D {

hm::render::Image Cut(const hm::render::Image& origin, const RectInt& cutout) {
    if (cutout.x < 0 || cutout.y < 0 || cutout.width < 0 || cutout.height < 0 ||
        cutout.x + cutout.width > origin.width || cutout.y + cutout.height > origin.height) {
        throw std::out_of_range("the cut-out rectangle leaves the image");
    }
    hm::render::Image out;
    out.width = cutout.width;
    out.height = cutout.height;
    out.pixels.resize(size_t(cutout.width) * size_t(cutout.height) * 4);
    const size_t rowBytes = size_t(cutout.width) * 4;
    for (int y = 0; y < cutout.height; ++y) {
        // For x 2 and y 3 in an image 10 wide, the first row starts at (3 * 10 + 2) * 4 = 128.
        const auto from =
            origin.pixels.begin() +
            static_cast<std::ptrdiff_t>((size_t(cutout.y + y) * size_t(origin.width) + size_t(cutout.x)) * 4);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(size_t(y) * rowBytes));
    }
    return out;
}

}  // namespace game::exImage2D
