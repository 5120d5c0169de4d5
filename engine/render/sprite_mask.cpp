#include "engine/render/sprite_mask.h"

#include "engine/render/registry.h"
#include "engine/render/sprite_renderer.h"

namespace hm::render {

HM_REGISTER(SpriteMask, "SpriteMask")

void SpriteMask::reflect(TypeBuilder<SpriteMask>& t) {
    t.field("sprite", &SpriteMask::sprite);
    t.field("alphaCutoff", &SpriteMask::alphaCutoff);
    t.field("follow", &SpriteMask::follow);
}

void SpriteMask::onEnable() {
    Registry<SpriteMask>::add(this);
}
void SpriteMask::onDisable() {
    Registry<SpriteMask>::remove(this);
}

}  // namespace hm::render
