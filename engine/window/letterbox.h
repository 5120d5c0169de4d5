#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace hm {

// Where the game's picture goes in a window of `window` pixels, as {x, y, width, height} from the
// bottom-left corner, for a picture designed at `design` pixels (the game's 320 x 180).
//
// The picture keeps the design's shape and is never cut. Where at least one whole multiple of the
// design fits, the picture is the largest whole multiple, so every design pixel covers the same square
// of screen pixels; in a smaller window it is the largest rectangle of the design's shape. It is centred;
// what is left over is black bars (a 16:10 window shows bars above and below). A design of zero in
// either direction means no letterbox: the picture is the whole window.
glm::ivec4 letterboxRect(glm::ivec2 window, glm::ivec2 design);

}  // namespace hm
