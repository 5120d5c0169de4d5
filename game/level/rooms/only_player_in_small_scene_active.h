#pragma once

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class SmallScene;

// Shows its picture and runs its animation only while the simple player is in the same room.
class OnlyPlayerInSmallSceneActive : public hm::Behaviour {
    HM_TYPE(OnlyPlayerInSmallSceneActive)
    static void reflect(hm::TypeBuilder<OnlyPlayerInSmallSceneActive>& t);

    bool controlSpriteRenderer = true;
    bool controlAnimator = true;
    hm::Handle<hm::render::SpriteRenderer> spriteRenderer;
    hm::Handle<hm::anim::Animator> animator;
    hm::Handle<SmallScene> inSmallScene;

    void start() override;
    void update() override;
};

// A picture drawn only while the simple player is in its room `In` (found on the parents when empty).
// The level switches every one of them off when its scene ends.
class EfficacyUpper : public hm::Behaviour {
    HM_TYPE(EfficacyUpper)
    static void reflect(hm::TypeBuilder<EfficacyUpper>& t);

    hm::Handle<SmallScene> In;
    hm::Handle<hm::render::SpriteRenderer> spriteRenderer;

    void start() override;
    void update() override;
    // Switches off every EfficacyUpper of the current world.
    static void disableAll();
};

}  // namespace game
