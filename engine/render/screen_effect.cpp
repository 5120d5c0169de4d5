#include "engine/render/screen_effect.h"

namespace hm::render {

HM_REGISTER(ScreenEffect, "ScreenEffect")

void ScreenEffect::reflect(TypeBuilder<ScreenEffect>& t) {
    t.field("material", &ScreenEffect::material);
}

}  // namespace hm::render
