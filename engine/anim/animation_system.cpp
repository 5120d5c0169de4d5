/*
 * Keeps a dense list in which each animator knows its own index, so one can be removed without a
 * search by moving the last entry into its place. While animate() runs, removal leaves a null
 * instead, so no index shifts under the loop.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace hm::anim {

// Clears the back pointers, so an animator disabled later does not call into a destroyed system.
AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_) {
        if (a) a->system_ = nullptr;
    }
}

void AnimationSystem::add(Animator& a) {
    a.system_ = this;
    a.systemIndex_ = animators_.size();
    animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    a.system_ = nullptr;
    if (iterating_) {
        // Event calls may disable animators mid-update; leave a hole and close it afterwards.
        animators_[a.systemIndex_] = nullptr;
        holes_ = true;
        return;
    }
    Animator* last = animators_.back();
    animators_[a.systemIndex_] = last;
    last->systemIndex_ = a.systemIndex_;
    animators_.pop_back();
}

void AnimationSystem::animate(World&, float delta, float unscaledDelta) {
    iterating_ = true;
    // Animators enabled by an event start with the next frame.
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->update(a->updateMode == UpdateMode::UnscaledTime ? unscaledDelta : delta);
    }
    iterating_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        // Closing holes shifts entries, and remove() relies on systemIndex_ being exact.
        for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->systemIndex_ = i;
        holes_ = false;
    }
}

}  // namespace hm::anim
