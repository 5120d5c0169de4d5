#include "engine/render/sprite_renderer.h"

#include "engine/render/registry.h"

namespace hm::render {

HM_REGISTER(SpriteRenderer, "SpriteRenderer")

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("sortingLayer", &SpriteRenderer::sortingLayer);
    t.field("orderInLayer", &SpriteRenderer::orderInLayer);
    t.field("material", &SpriteRenderer::material);
    t.field("maskInteraction", &SpriteRenderer::maskInteraction);
}

void SpriteRenderer::onEnable() {
    Registry<SpriteRenderer>::add(this);
}
void SpriteRenderer::onDisable() {
    Registry<SpriteRenderer>::remove(this);
}

}  // namespace hm::render
