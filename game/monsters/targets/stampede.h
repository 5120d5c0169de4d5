#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerControl;

// A player's stamping area: while Enabled, a collider that enters it gets "OnStampede" with the
// stamping player, on the collider's own object only.
class StampedeArea : public hm::Behaviour {
    HM_TYPE(StampedeArea)
    static void reflect(hm::TypeBuilder<StampedeArea>& t);

    bool Enabled = true;
    hm::Handle<PlayerControl> Owner;

    void onTriggerEnter(hm::Collider& other) override;
};

// A target that can be stamped on: it passes "OnLifeStampede" to its object and ancestors.
class StampedeLife : public hm::Behaviour {
    HM_TYPE(StampedeLife)
    static void reflect(hm::TypeBuilder<StampedeLife>& t);

    void OnStampede(PlayerControl* owner);
};

}  // namespace game
