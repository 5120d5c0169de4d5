#include "game/camera/shading/dynamic_sprite_mask.h"

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(DynamicSpriteMask, "DynamicSpriteMask")

void DynamicSpriteMask::reflect(hm::TypeBuilder<DynamicSpriteMask>& t) {
    t.field("mask", &DynamicSpriteMask::mask).field("sprite", &DynamicSpriteMask::sprite);
}

void DynamicSpriteMask::onEnable() {
    if (!mask) mask = hm::Handle<hm::render::SpriteMask>(gameObject().getComponent<hm::render::SpriteMask>());
    if (!sprite) sprite = hm::Handle<hm::render::SpriteRenderer>(gameObject().getComponent<hm::render::SpriteRenderer>());
    // Read when the frame is drawn, so the mask has the sprite the animation chose this very frame.
    if (hm::render::SpriteMask* m = mask.get()) m->follow = sprite;
}

void DynamicSpriteMask::onDisable() {
    if (hm::render::SpriteMask* m = mask.get()) m->follow = {};
}

void DynamicSpriteMask::update() {
    hm::render::SpriteMask* m = mask.get();
    hm::render::SpriteRenderer* r = sprite.get();
    if (m && r) m->sprite = r->sprite;
}

}  // namespace game
