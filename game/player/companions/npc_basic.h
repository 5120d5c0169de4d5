#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// A figure that walks in a straight line to its target object and stands there; story commands set
// the target and wait for the arrival. Arrival is measured in x and y only: a target drawn in front
// or behind (z) is reached all the same.
class NPCBasic : public hm::Behaviour {
    HM_TYPE(NPCBasic)
    static void reflect(hm::TypeBuilder<NPCBasic>& t);

    hm::Handle<hm::GameObject> moveTarget;
    hm::Handle<hm::anim::Animator> animator;
    std::string walkAnimation = "walk", standAnimation = "stand";
    float speed = 5;
    float walkAnimationSpeed = 1, standAnimationSpeed = 1;
    int standardFace = 1;
    glm::vec2 originPostion{0.0f};

    void awake() override;
    void start() override;
    void update() override;

    bool isArrivedTarget() const;
    // Called once, on the step of arrival, then cleared.
    const std::function<void()>& onArrived() const { return onArrived_; }
    void onArrived(std::function<void()> callback) { onArrived_ = std::move(callback); }
    void testReset();

  private:
    void fillDefaults();
    std::function<void()> onArrived_;
};

}  // namespace game
