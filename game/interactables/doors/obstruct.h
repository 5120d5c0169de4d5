#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class InductionArea;

// An obstacle that gets out of the way while a character stands in any of its areas ("to-empty") and
// comes back when none does ("to-obstruct"); nothing is played while that does not change.
class Obstruct : public hm::Behaviour {
    HM_TYPE(Obstruct)
    static void reflect(hm::TypeBuilder<Obstruct>& t);

    hm::Handle<hm::anim::Animator> aAnimator;
    std::vector<hm::Handle<InductionArea>> InductionAreaz;
    bool Obstructing = true;

    void update() override;
};

}  // namespace game
