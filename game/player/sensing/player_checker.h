#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerControl;

// An area that lists the characters inside it. A character appears once per body collider of it that is
// inside (its trigger areas do not count); GetLivePlayerzOnce lists each living character once.
class PlayerChecker : public hm::Behaviour {
    HM_TYPE(PlayerChecker)
    static void reflect(hm::TypeBuilder<PlayerChecker>& t);

    std::vector<hm::Handle<PlayerControl>> Players;

    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;

    const std::vector<hm::Handle<PlayerControl>>& GetPlayerz();
    // Without destroyed entries and without characters at exactly 0 hit points.
    std::vector<PlayerControl*> GetLivePlayerz();
    std::vector<PlayerControl*> GetLivePlayerzOnce();
    PlayerControl* GetNearest(const hm::Transform& from);
    float GetMaxHeight();
    void DeleteNull();
};

}  // namespace game
