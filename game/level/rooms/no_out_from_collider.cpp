/*
 * Confines an object to a box collider in one of three ways, working in lateUpdate on the position
 * it finds there. Point and boxInside modes compute a corrected position, while box mode returns
 * to the one remembered from the previous step. A missing collider or sprite that a mode depends
 * on means no correction for that step.
 */
#include "game/level/rooms/no_out_from_collider.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(NoOutFromCollider, "NoOutFromCollider")

void NoOutFromCollider::reflect(hm::TypeBuilder<NoOutFromCollider>& t) {
    t.field("mode", &NoOutFromCollider::mode)
        .field("bound", &NoOutFromCollider::bound)
        .field("mine", &NoOutFromCollider::mine)
        .field("spriteRenderer", &NoOutFromCollider::spriteRenderer);
}

namespace {
bool overlaps(const hm::Bounds& a, const hm::Bounds& b) {
    // The comparisons are inclusive, so boxes that merely share an edge count as overlapping.
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}
}  // namespace

// The pivot splits the drawn size into the parts on either side of the position. For a bound from
// x 0 to 10, width 2, a 64 pixel rectangle and pivot 16, x may run from 0.5 to 8.5.
glm::vec2 keepSpriteInside(glm::vec2 at, const hm::Bounds& bound, glm::vec2 pivot, glm::vec4 rect,
                           glm::vec2 size) {
    // A rectangle without width or height would mean dividing by zero below.
    if (rect.z <= 0 || rect.w <= 0) return at;
    float left = bound.min.x + size.x * pivot.x / rect.z;
    float right = bound.max.x - size.x * (rect.z - pivot.x) / rect.z;
    float bottom = bound.min.y + size.y * pivot.y / rect.w;
    float top = bound.max.y - size.y * (rect.w - pivot.y) / rect.w;
    // If the sprite is larger than the bound the limits cross, and the right and top ones win.
    return {std::min(std::max(at.x, left), right), std::min(std::max(at.y, bottom), top)};
}

void NoOutFromCollider::start() {
    if (!spriteRenderer)
        spriteRenderer =
            hm::Handle<hm::render::SpriteRenderer>(gameObject().getComponent<hm::render::SpriteRenderer>());
    // Gives box mode a position to return to on its first step.
    oldPoisition = glm::vec2(transform().position());
}

void NoOutFromCollider::lateUpdate() {
    hm::BoxCollider* area = bound.get();
    glm::vec3 at = transform().position();
    if (area) {
        hm::Bounds box = area->bounds();
        switch (mode) {
            case Mode::point:
                if (!box.contains(glm::vec2(at)))
                    transform().setPosition({glm::clamp(glm::vec2(at), box.min, box.max), at.z});
                break;
            case Mode::box:
                if (hm::BoxCollider* own = mine.get(); own && !overlaps(own->bounds(), box))
                    transform().setPosition({oldPoisition, 0.0f});
                break;
            case Mode::boxInside: {
                hm::BoxCollider* own = mine.get();
                hm::render::SpriteRenderer* picture = spriteRenderer.get();
                if (!own || !picture || !picture->sprite) break;
                const hm::render::Sprite& s = *picture->sprite;
                glm::vec2 kept = keepSpriteInside(glm::vec2(at), box, s.pivot, s.rect, own->bounds().size());
                if (kept != glm::vec2(at)) transform().setPosition({kept, at.z});
                break;
            }
        }
    }
    // Recorded after the correction and in every mode, so box mode goes back to where the last
    // step ended, not to a rejected position.
    oldPoisition = glm::vec2(transform().position());
}

}  // namespace game
