#pragma once
#include <glm/glm.hpp>

#include "game/foundation/util/geometry.h"

namespace game::measure {

// The layout grid: the screen is 20 by 20 grid units whatever its pixel size.
inline const glm::vec2 MaxValue{20, 20};

// The game screen's size in pixels, as the renderer last set it.
glm::vec2 ScreenSize();

glm::vec2 PixelToMax(glm::vec2 p);
glm::vec2 MaxToPixel(glm::vec2 p);
Rect PixelToMax(const Rect& r);
Rect MaxToPixel(const Rect& r);
float PixelToMaxX(float x);
float PixelToMaxY(float y);
float MaxToPixelX(float x);
float MaxToPixelY(float y);
glm::vec2 UpDownY_Pixel(glm::vec2 p);
glm::vec2 UpDownY_MaxType(glm::vec2 p);
inline Rect FullScreen_MaxType() {
    return {0, 0, MaxValue.x, MaxValue.y};
}

}  // namespace game::measure
