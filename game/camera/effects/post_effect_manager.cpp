/*
 * Plays one named state on an animator, which start looks up on the same object when none was
 * assigned.
 */
#include "game/camera/effects/post_effect_manager.h"

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(PostEffectManager, "PostEffectManager")

void PostEffectManager::reflect(hm::TypeBuilder<PostEffectManager>& t) {
    t.field("aAnimator", &PostEffectManager::aAnimator);
    t.method("maybeShowColorEffect", &PostEffectManager::maybeShowColorEffect);
}

void PostEffectManager::start() {
    // An animator assigned beforehand is kept, so it may sit on another object.
    if (!aAnimator) aAnimator = hm::Handle<hm::anim::Animator>(gameObject().getComponent<hm::anim::Animator>());
}

void PostEffectManager::maybeShowColorEffect() {
    hm::anim::Animator* animator = aAnimator.get();
    const hm::anim::Controller* controller = animator ? animator->controller() : nullptr;
    // Only the first layer is searched; a negative index means it has no such state.
    if (!controller || controller->layers.empty() || controller->layers[0].stateIndex(kColorEffectState) < 0) return;
    animator->playFromStart(kColorEffectState);
}

}  // namespace game
