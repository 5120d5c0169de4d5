#pragma once
#include "engine/render/image.h"
#include "game/foundation/util/geometry.h"

namespace game::exImage2D {

// The pixels inside the rectangle (in the image's own rows, top first), as a new image of its size.
// A rectangle that leaves the image throws.
hm::render::Image Cut(const hm::render::Image& origin, const RectInt& cutout);

}  // namespace game::exImage2D
