#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/engine_system.h"

namespace hm::anim {

class Animator;

// Updates every enabled animator after the late frame-step calls, on game time or real time as each
// animator asks.
class AnimationSystem final : public EngineSystem {
  public:
    ~AnimationSystem() override;
    void animate(World& world, float delta, float unscaledDelta) override;

  private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);

    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace hm::anim
