/*
 * Converts points and rectangles between screen pixels and the layout grid, and mirrors y in
 * either space. The screen size is read again on each conversion, so results follow a change of
 * it.
 */
#include "game/foundation/util/measure.h"

#include "engine/render/screen.h"

namespace game::measure {

glm::vec2 ScreenSize() {
    return glm::vec2(hm::render::screenSize());
}

// On a screen 800 pixels wide, x = 200 gives 200 * 20 / 800 = 5.
float PixelToMaxX(float x) {
    return x * MaxValue.x / ScreenSize().x;
}
float PixelToMaxY(float y) {
    return y * MaxValue.y / ScreenSize().y;
}
float MaxToPixelX(float x) {
    return x * ScreenSize().x / MaxValue.x;
}
float MaxToPixelY(float y) {
    return y * ScreenSize().y / MaxValue.y;
}

glm::vec2 PixelToMax(glm::vec2 p) {
    return {PixelToMaxX(p.x), PixelToMaxY(p.y)};
}
glm::vec2 MaxToPixel(glm::vec2 p) {
    return {MaxToPixelX(p.x), MaxToPixelY(p.y)};
}

Rect PixelToMax(const Rect& r) {
    return {PixelToMaxX(r.x), PixelToMaxY(r.y), PixelToMaxX(r.width), PixelToMaxY(r.height)};
}
Rect MaxToPixel(const Rect& r) {
    return {MaxToPixelX(r.x), MaxToPixelY(r.y), MaxToPixelX(r.width), MaxToPixelY(r.height)};
}

// With a height of 600, y = 100 becomes 500; a second call restores it.
glm::vec2 UpDownY_Pixel(glm::vec2 p) {
    return {p.x, ScreenSize().y - p.y};
}
glm::vec2 UpDownY_MaxType(glm::vec2 p) {
    return {p.x, MaxValue.y - p.y};
}

}  // namespace game::measure
