#pragma once
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Life;

// An iron door that falls when its health is gone: it stops flashing and plays "down".
class IronDoor : public hm::Behaviour {
    HM_TYPE(IronDoor)
    static void reflect(hm::TypeBuilder<IronDoor>& t);

    hm::Handle<hm::anim::Animator> aAnimator;
    hm::Handle<Life> aLife;
    // Its flashing effect while it is being struck (switched off once it is down).
    hm::Handle<hm::Behaviour> aPlayerShaderControl;
    bool Down = false;

    void update() override;
};

}  // namespace game
