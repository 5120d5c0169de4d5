#pragma once
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Keeps the sprite renderers below it at hand; their layout itself is authored, offsetX is only kept.
class LineUp : public hm::Behaviour {
    HM_TYPE(LineUp)
    static void reflect(hm::TypeBuilder<LineUp>& t);

    std::vector<hm::Handle<hm::render::SpriteRenderer>> childArray;
    float offsetX = 0;

    void setChildByAll();
};

}  // namespace game
