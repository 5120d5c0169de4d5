/*
 * Connects the timing bar's rules to game objects: it reads and sets a piece's x and searches a
 * tree for tagged zones under the marker.
 */
#include "game/minigames/qte/qte_view.h"

#include "engine/ui/canvas.h"
#include "game/minigames/qte/qte_rules.h"
#include "game/minigames/ui_piece.h"

namespace game::qte {

void placeMarkerX(hm::GameObject& marker, float x) {
    glm::vec3 at = minigame::localPlace(marker);
    at.x = x;
    // Writing back the whole place leaves y and z as they were.
    minigame::place(marker, at);
}

float pieceX(const hm::GameObject& piece) {
    return minigame::localPlace(piece).x;
}

namespace {
bool anyArea(const hm::GameObject& object, glm::vec4 marker) {
    // A hidden object rules out its whole subtree.
    if (!object.activeInHierarchy()) return false;
    if (object.tag() == kAreaTag && overlaps(marker, hm::ui::rectOf(object))) return true;
    for (const hm::GameObject* child : object.children()) {
        if (anyArea(*child, marker)) return true;
    }
    return false;
}
}  // namespace

bool markerOnArea(const hm::GameObject& marker, const hm::GameObject& root) {
    return anyArea(root, hm::ui::rectOf(marker));
}

}  // namespace game::qte
