/*
 * Wraps the component's material in a one-pass program, rebuilt on each request and kept in a
 * member so the returned pointer stays valid.
 */
#include "engine/render/screen_effect.h"

namespace hm::render {

HM_REGISTER(ScreenEffect, "ScreenEffect")

void ScreenEffect::reflect(TypeBuilder<ScreenEffect>& t) {
    t.field("material", &ScreenEffect::material);
}

const EffectProgram* ScreenEffect::prepareImage(const Camera&, glm::ivec2) {
    if (!material) return nullptr;
    program_.makeSinglePass(material.get());
    return &program_;
}

}  // namespace hm::render
