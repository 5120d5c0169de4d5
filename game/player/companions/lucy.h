#pragma once
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class Player;
class SmallScene;
class ClampInSmallScene;

// The dog 小灰: she follows the simple player of a story scene, stopping within nearDistance of her,
// or walks to a place the story names and calls back when she is there; she walks at the player's
// speed. When the player goes into another room the dog is in that room on the next step, at the
// player's side.
class Lucy : public hm::Behaviour {
    HM_TYPE(Lucy)
    static void reflect(hm::TypeBuilder<Lucy>& t);

    enum class Mode { follow = 0, target = 1, stop = 2 };

    // The dog of the current scene; none once she is gone.
    static Lucy* active() { return active_.get(); }

    hm::Handle<Player> player;
    float nearDistance = 1;
    float originXScale = 1;
    hm::Handle<hm::anim::Animator> animator;
    // The room she is in, and what keeps her inside it.
    hm::Handle<SmallScene> inSmallScene;
    hm::Handle<ClampInSmallScene> clampInSmallScene;
    Mode mode = Mode::follow;
    hm::Handle<hm::GameObject> Target;
    bool moving = false;
    // Called on every step on which she stands at Target's x in target mode.
    std::function<void()> onMoveToTargetOnce;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    // 1 faces the art's own way, -1 the other.
    void faceTo(float x);

  private:
    void walkTowards(float x, float speed, float dt);
    void play(const char* state);
    static inline hm::Handle<Lucy> active_;
};

}  // namespace game
