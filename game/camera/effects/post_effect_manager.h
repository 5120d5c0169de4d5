#pragma once
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/SceneSingleton.h"

namespace game {

// The scene's screen-effect moments, played by its animation controller (clips that switch effects
// on and drive their values). maybeShowColorEffect plays the red-plate split, the state
// "color-effect", when the controller has one; otherwise it does nothing.
class PostEffectManager : public SceneSingleton<PostEffectManager> {
    HM_TYPE(PostEffectManager)
    static void reflect(hm::TypeBuilder<PostEffectManager>& t);

    static constexpr const char* kColorEffectState = "color-effect";

    hm::Handle<hm::anim::Animator> aAnimator;

    void maybeShowColorEffect();

    void start() override;
};

}  // namespace game
