/*
 * Computes the world box around a drawn sprite by transforming its corners.
 */
#include "game/level/rooms/room_extent.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace game {

RoomExtent spriteExtent(const hm::render::SpriteRenderer& renderer) {
    const hm::Transform& t = renderer.transform();
    const hm::render::Sprite* s = renderer.sprite.get();
    if (!s) {
        glm::vec2 at(t.position());
        return {at, at};
    }
    // The fallback keeps the divisions below valid. At 32 pixels per unit, a 64 by 32 rectangle
    // with pivot (32, 0) spans x -1 to 1 and y 0 to 1.
    float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 32.0f;
    float x0 = -s->pivot.x / ppu, x1 = (s->rect.z - s->pivot.x) / ppu;
    float y0 = -s->pivot.y / ppu, y1 = (s->rect.w - s->pivot.y) / ppu;
    glm::mat4 m = t.localToWorld();
    // Starts inverted so that the first corner replaces both limits.
    RoomExtent box{glm::vec2(std::numeric_limits<float>::max()),
                   glm::vec2(std::numeric_limits<float>::lowest())};
    // All four corners are needed, because under rotation any of them can be the outermost.
    for (glm::vec2 corner : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
        glm::vec2 p(m * glm::vec4(corner, 0.0f, 1.0f));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

}  // namespace game
