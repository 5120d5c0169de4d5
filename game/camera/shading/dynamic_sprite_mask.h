#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Its sprite mask takes the shape of the sprite renderer's current sprite, frame by frame (a character's
// silhouette that reveals or hides what is behind it). Both are found on its object when not set.
class DynamicSpriteMask : public hm::Behaviour {
    HM_TYPE(DynamicSpriteMask)
    static void reflect(hm::TypeBuilder<DynamicSpriteMask>& t);

    hm::Handle<hm::render::SpriteMask> mask;
    hm::Handle<hm::render::SpriteRenderer> sprite;

    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace game
