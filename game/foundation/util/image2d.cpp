/*
 * Copies a rectangle of an image into a new one pixel by pixel, once the rectangle is known to
 * fit.
 */
#include "game/foundation/util/image2d.h"

#include <stdexcept>

namespace game::exImage2D {

Image2D Cut(const Image2D& origin, const RectInt& cutout) {
    // Reaching the far edge is allowed: with width 4 in an image 10 wide, x = 6 passes and x = 7
    // throws.
    if (cutout.x < 0 || cutout.y < 0 || cutout.width < 0 || cutout.height < 0 ||
        cutout.x + cutout.width > origin.width || cutout.y + cutout.height > origin.height) {
        throw std::out_of_range("the cut-out rectangle leaves the image");
    }
    Image2D out(cutout.width, cutout.height);
    for (int y = 0; y < cutout.height; ++y) {
        for (int x = 0; x < cutout.width; ++x) out.at(x, y) = origin.at(cutout.x + x, cutout.y + y);
    }
    return out;
}

}  // namespace game::exImage2D
