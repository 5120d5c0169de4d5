#pragma once
#include <glm/vec2.hpp>

namespace hm::render {
class SpriteRenderer;
}

namespace game {

// An axis-aligned box in the world plane: a room's extent is the box around its background picture.
struct RoomExtent {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// The box around what the renderer draws (its sprite's rectangle about the pivot, through the object's
// transform); an empty box at the object's position without a sprite.
RoomExtent spriteExtent(const hm::render::SpriteRenderer& renderer);

}  // namespace game
