/*
 * Carries the puzzle's state over to scene objects: tile pictures made from a template, their
 * positions, and wires switched on or off. Objects are reached through handles, and one that is
 * gone is skipped.
 */
#include "game/minigames/circuit_game/circuit_view.h"

#include "engine/core/world.h"
#include "game/minigames/ui_piece.h"

namespace game::circuit {

hm::GameObject* makeTile(const hm::GameObject& templ, hm::GameObject& parent, const std::string& name,
                         const std::shared_ptr<const hm::render::Sprite>& sprite, glm::vec2 at) {
    hm::GameObject* tile = parent.world().instantiate(templ, &parent);
    if (!tile) return nullptr;
    tile->setName(name);
    // Switched on explicitly, so the tile does not depend on the template being active.
    tile->setActive(true);
    minigame::showSprite(*tile, sprite);
    minigame::place(*tile, {at, 0});
    return tile;
}

void drawTile(const TileView& tile) {
    if (hm::GameObject* image = tile.image.get()) minigame::place(*image, {tile.at, 0});
}

// The indices are not checked here; each must be below wires.size(), which wireIndices ensures
// when given that size as count.
void showWires(const std::vector<hm::Handle<hm::GameObject>>& wires, const std::vector<int>& which,
               bool shown) {
    for (int index : which) {
        if (hm::GameObject* wire = wires[static_cast<size_t>(index)].get()) wire->setActive(shown);
    }
}

void hideAllWires(const std::vector<hm::Handle<hm::GameObject>>& wires) {
    for (const auto& handle : wires) {
        if (hm::GameObject* wire = handle.get()) wire->setActive(false);
    }
}

}  // namespace game::circuit
