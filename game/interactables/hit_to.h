#pragma once
#include <memory>
#include <string>

#include "engine/core/type_registry.h"
#include "engine/physics/collision.h"
#include "game/scenes/story/story_starters.h"

namespace game {

// A story told when the simple player runs into this object: its script Talk starts on the big story
// runner for all players, with this object as the caller.
class HitTo : public hm::Behaviour, public IAVG {
    HM_TYPE(HitTo)
    static void reflect(hm::TypeBuilder<HitTo>& t);

    std::string Talk;  // the script's resource path

    std::shared_ptr<const StoryTextResource> getTalk() const override;
    void onCollisionEnter(const hm::Collision& collision) override;
};

}  // namespace game
