/*
 * Writes the given alpha, unclamped, into the linked image's colour and leaves RGB alone; with no
 * image it does nothing.
 */
#include "game/foundation/behaviours/alpha_set_by_other.h"

namespace game {

HM_REGISTER(AlphaSetByOther, "AlphaSetByOther")

void AlphaSetByOther::reflect(hm::TypeBuilder<AlphaSetByOther>& t) {
    t.field("image", &AlphaSetByOther::image).method("setAlpha", &AlphaSetByOther::setAlpha);
}

void AlphaSetByOther::setAlpha(float a) {
    if (hm::ui::UIImage* target = image.get()) target->color.a = a;
}

}  // namespace game
