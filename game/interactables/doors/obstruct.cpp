/*
 * Polls the areas every frame and plays an animation only when the answer flips.
 */
#include "game/interactables/doors/obstruct.h"

#include <algorithm>

#include "game/interactables/doors/induction_area.h"

namespace game {

HM_REGISTER(Obstruct, "Obstruct")

void Obstruct::reflect(hm::TypeBuilder<Obstruct>& t) {
    t.field("aAnimator", &Obstruct::aAnimator)
        .field("InductionAreaz", &Obstruct::InductionAreaz)
        .field("Obstructing", &Obstruct::Obstructing);
}

void Obstruct::update() {
    bool someone = std::any_of(InductionAreaz.begin(), InductionAreaz.end(), [](const hm::Handle<InductionArea>& h) {
        const InductionArea* area = h.get();
        return area && area->anyInside();
    });
    // Obstructing should be the opposite of someone, so equality with its negation means nothing
    // changed. With Obstructing true and someone true, it becomes false and "to-empty" plays.
    if (someone == !Obstructing) return;
    Obstructing = !someone;
    if (hm::anim::Animator* animator = aAnimator.get()) animator->play(someone ? "to-empty" : "to-obstruct");
}

}  // namespace game
