#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Where a sprite's object may stand so the whole sprite stays inside `bound`: the pivot p and rectangle
// r (pixels) of the sprite and the drawn size `size` (world units) keep each edge inside.
glm::vec2 keepSpriteInside(glm::vec2 at, const hm::Bounds& bound, glm::vec2 pivot, glm::vec4 rect,
                           glm::vec2 size);

// Keeps its object inside a box collider's box, after every frame step:
// - point: the object's position is moved to the nearest point of `bound`;
// - box: while `mine` does not touch `bound` at all, the object goes back to where it was after the last
//   step, at z 0;
// - boxInside: the object's sprite, `mine`'s size, stays wholly inside `bound`.
class NoOutFromCollider : public hm::Behaviour {
    HM_TYPE(NoOutFromCollider)
    static void reflect(hm::TypeBuilder<NoOutFromCollider>& t);

    enum class Mode { point = 0, box = 1, boxInside = 2 };

    Mode mode = Mode::point;
    hm::Handle<hm::BoxCollider> bound;
    hm::Handle<hm::BoxCollider> mine;
    hm::Handle<hm::render::SpriteRenderer> spriteRenderer;
    glm::vec2 oldPoisition{0.0f};

    void start() override;
    void lateUpdate() override;
};

}  // namespace game
