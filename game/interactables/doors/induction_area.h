#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerControl;

// An area that knows which characters stand in it (only colliders on the character's own object count),
// and says so whenever the count changes.
class InductionArea : public hm::Behaviour {
    HM_TYPE(InductionArea)
    static void reflect(hm::TypeBuilder<InductionArea>& t);

    std::vector<hm::Handle<PlayerControl>> InsidePlayerz;
    std::function<void()> OnInsidePlayerCountChange;

    // The inside character nearest the position (first listed on a tie), or none.
    PlayerControl* getClosestPlayer(glm::vec3 position) const;
    // A circle gets radius s, a box the size (s, s).
    void SetSize(float s);
    bool anyInside() const;

    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;
};

}  // namespace game
