#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/monsters/rat_king/rat_king_rules.h"

namespace game {

class Player;
class SmallScene;

// 鼠王: a knot of rats that surges out of the floor ("RK-show01"), then runs straight at the simple
// player once startToRun is called (by the end of the appearance). Within nearDistance it starts a
// grab; a player who gets beyond nearDistance2 before the grab pose is reached makes it run again.
// When the grab lands (catchPlayer, an event of the grab), a player inside the grab box is caught:
// the story ends, the screen fades to black and the scene restarts. Otherwise it stands and resumes.
//
// A state counts as reached once any cross-fade into it is over: the grab is only under way when the
// rats have gathered, which gives the player the cross-fade to get away.
class RatKing : public hm::Behaviour {
    HM_TYPE(RatKing)
    static void reflect(hm::TypeBuilder<RatKing>& t);

    using Mode = RatKingMode;

    // The rat king in play (set when it starts, cleared when it is destroyed), or none.
    static RatKing* active() { return active_.get(); }

    hm::Handle<Player> player;  // the scene's simple player when unset
    float walkSpeed = 1;
    float nearDistance = 0.3f;
    float nearDistance2 = 0.6f;
    Mode mode = Mode::init;
    hm::Handle<hm::anim::Animator> animator;
    hm::Handle<hm::Collider> catchCollider;
    hm::Handle<SmallScene> inSmallScene;
    std::vector<hm::Handle<hm::GameObject>> avgPlayerArray;

    void startToRun();
    void catchPlayer();
    // Faces the active simple player: -1 when she is left, +1 when right, as it was when level.
    void faceThePlayer();
    // How many catches it has made since the scene loaded (one at most: a catch restarts the scene).
    int catches() const { return catches_; }

    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    Player* thePlayer() const;
    std::string reachedState() const;
    static hm::Routine settleAfterShow(hm::Handle<RatKing> self);

    static inline hm::Handle<RatKing> active_;
    int catches_ = 0;
};

}  // namespace game
