#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace game {

class PlayerControl;

// A pass-through platform: characters jump up through it from below, land on it from above, walk off
// its ends and drop through it with a double tap of squat. Its solid collider meets a character only
// while the platform carries that character; its trigger area (the other collider) decides when.
class Ground : public hm::Behaviour {
    HM_TYPE(Ground)
    static void reflect(hm::TypeBuilder<Ground>& t);

    hm::Handle<hm::Collider> solidCollider;
    hm::Handle<hm::Collider> triggerCollider;
    // The platform's top surface: its own object unless set.
    hm::Handle<hm::GameObject> Bottom;
    // Characters dropping through right now.
    std::vector<hm::Handle<PlayerControl>> IgnoreUp;
    bool noUsing = false;

    static inline std::vector<hm::Handle<Ground>> grounds;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerStay(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;

    void Down(PlayerControl& pc);
    // Switches off the solid collider against this character's main collider on every platform.
    static void ignoreAll(PlayerControl& pc);

  private:
    void setCarrying(PlayerControl& pc, bool on);
    bool ignoring(const PlayerControl& pc) const;
    bool pathCrosses(PlayerControl& pc) const;
    hm::Routine ignoreUpFor(hm::Handle<PlayerControl> pc);

    // Kept between physics steps so that the path test allocates nothing once grown.
    mutable std::vector<hm::RaycastHit> pathHits_;
};

}  // namespace game
