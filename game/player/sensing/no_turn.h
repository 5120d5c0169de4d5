#pragma once
#include "engine/core/type_registry.h"

namespace game {

// Keeps an object unmirrored under a character that faces left: after all frame steps, a negative world
// x scale turns its local x scale round.
class NoTurn : public hm::Behaviour {
    HM_TYPE(NoTurn)
    static void reflect(hm::TypeBuilder<NoTurn>&) {}

    void lateUpdate() override;
};

}  // namespace game
