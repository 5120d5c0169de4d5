#pragma once
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace game {

class Player;
class SmallScene;

// The rat king's second form: it only runs ("RK2-run01") and, once the simple player is no farther
// than the marker nearDistanceObject is from it, catches her at once ("RK2-catch01"); when the catch
// has played the screen fades to black and the scene restarts.
class RatKing2 : public hm::Behaviour {
    HM_TYPE(RatKing2)
    static void reflect(hm::TypeBuilder<RatKing2>& t);

    hm::Handle<SmallScene> inScene;  // taken from its ancestors at start
    hm::Handle<Player> player;       // the scene's simple player when unset
    float walkSpeed = 1;
    hm::Handle<hm::GameObject> nearDistanceObject;
    hm::Handle<hm::anim::Animator> animator;
    bool caught = false;

    void start() override;
    void update() override;

  private:
    static hm::Routine afterCatch(float seconds);
};

}  // namespace game
