#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerControl;

// The area over a helping player: another character in the air inside it is thrown up when the helper
// pulls or pushes ("pull", "push"), once; the helper then holds its second picture ("pull2", "push2").
class SuperJumpArea : public hm::Behaviour {
    HM_TYPE(SuperJumpArea)
    static void reflect(hm::TypeBuilder<SuperJumpArea>& t);

    hm::Handle<PlayerControl> PlayerControl_;  // "PlayerControl" in scene files: the helper

    void onTriggerStay(hm::Collider& other) override;
};

}  // namespace game
