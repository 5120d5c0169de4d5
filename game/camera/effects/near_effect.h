#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/camera/effects/qiv_post_effect.h"

namespace game {

// A screen effect that grows as something comes near (the monster closing on the player): with `what`
// farther than `far` from `from` along x and y, `effect` is switched off (myEnabled); nearer, its value
// `valueName` runs from `atFar` to `atNear`, reached at `near` and held closer in.
class NearEffect : public hm::Behaviour {
    HM_TYPE(NearEffect)
    static void reflect(hm::TypeBuilder<NearEffect>& t);

    hm::Handle<QivPostEffect> effect;
    hm::Handle<hm::GameObject> from, what;
    std::string valueName = "_Level";
    float near = 1, far = 6;
    float atNear = 1, atFar = 0;

    // The value for a distance; none (NaN) beyond `far`.
    float valueAt(float distance) const;

    void update() override;
    void onDisable() override;
};

}  // namespace game
