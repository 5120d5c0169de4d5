#include "game/foundation/behaviours/line_up.h"

namespace game {

HM_REGISTER(LineUp, "LineUp")

void LineUp::reflect(hm::TypeBuilder<LineUp>& t) {
    // childArray is collected at run time, not authored.
    t.field("offsetX", &LineUp::offsetX).method("setChildByAll", &LineUp::setChildByAll);
}

void LineUp::setChildByAll() {
    childArray.clear();
    for (hm::render::SpriteRenderer* r : gameObject().getComponentsInChildren<hm::render::SpriteRenderer>()) {
        childArray.emplace_back(r);
    }
}

}  // namespace game
