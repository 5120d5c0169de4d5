#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"

namespace game::circuit {

// One tile on screen: its picture object and where it is and is going, in its parent's units.
struct TileView {
    hm::Handle<hm::GameObject> image;
    glm::vec2 at{0.0f};
    glm::vec2 target{0.0f};
};

// Makes a tile from the template under `parent`, named `name`, showing `sprite`, at `at`.
hm::GameObject* makeTile(const hm::GameObject& templ, hm::GameObject& parent, const std::string& name,
                         const std::shared_ptr<const hm::render::Sprite>& sprite, glm::vec2 at);
// Moves the tile's picture to where the tile is.
void drawTile(const TileView& tile);
void showWires(const std::vector<hm::Handle<hm::GameObject>>& wires, const std::vector<int>& which,
               bool shown);
void hideAllWires(const std::vector<hm::Handle<hm::GameObject>>& wires);

}  // namespace game::circuit
