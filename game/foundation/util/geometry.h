#pragma once
#include <glm/glm.hpp>

namespace game {

// A rectangle by its corner and size, in whatever unit the caller works in.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

namespace geometry {

inline Rect CreateRectByVector(glm::vec2 position, glm::vec2 size) {
    return {position.x, position.y, size.x, size.y};
}
inline glm::vec2 GetLocation(const Rect& rect) {
    return {rect.x, rect.y};
}
inline glm::vec2 GetSize(const Rect& rect) {
    return {rect.width, rect.height};
}
inline glm::ivec2 ConvertToPixel(glm::vec2 size) {
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}
inline RectInt ConvertToPixel(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}

}  // namespace geometry
}  // namespace game
