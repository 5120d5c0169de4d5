/*
 * Moves an interface element a limited distance each update towards the position chosen by Index.
 * Others only change Index, as PauseMenu does for its escape button, and the movement follows by
 * itself.
 */
#include "game/menus/pause/set_anchored_position_by_index.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "game/foundation/base/t.h"

namespace game {

HM_REGISTER(SetAnchoredPositionByIndex, "SetAnchoredPositionByIndex")

void SetAnchoredPositionByIndex::reflect(hm::TypeBuilder<SetAnchoredPositionByIndex>& t) {
    t.field("positions", &SetAnchoredPositionByIndex::positions);
    t.field("Index", &SetAnchoredPositionByIndex::Index);
    t.field("speed", &SetAnchoredPositionByIndex::speed);
}

glm::vec2 SetAnchoredPositionByIndex::stepTowards(glm::vec2 from, glm::vec2 to, float distance) {
    glm::vec2 way = to - from;
    float length = glm::length(way);
    // Arriving exactly avoids overshooting, and a zero length never reaches the division below
    // when distance is not negative. An infinite or NaN distance also lands here.
    if (!std::isfinite(distance) || length <= distance) return to;
    // From (0, 0) to (30, 40) the length is 50, so a distance of 10 gives (6, 8).
    return from + way / length * distance;
}

void SetAnchoredPositionByIndex::update() {
    auto* rect = gameObject().getComponent<hm::ui::UIRect>();
    // An Index outside the list leaves the element where it is.
    if (!rect || Index < 0 || static_cast<size_t>(Index) >= positions.size()) return;
    rect->anchoredPosition = stepTowards(rect->anchoredPosition, positions[static_cast<size_t>(Index)], speed * t::delta());
}

}  // namespace game
