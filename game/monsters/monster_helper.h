#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/triggers/trigger.h"

namespace game {

// One frame of a monster's walk along x towards targetX: inside [targetX - nearStop, targetX + nearStop]
// it stays (direction 0); otherwise it steps by timeDelta x speed, landing exactly on targetX when that
// is nearer, and direction is -1 for a target on the left, 1 on the right.
struct MoveToStep {
    float x = 0;
    int direction = 0;
};
MoveToStep moveToStep(float x, float targetX, float timeDelta, float nearStop, float speed);

// Static operations the monsters share: facing, a walk towards a point, a random wander.
struct MonsterHelper {
    // Direction 1 or -1 sets the local x scale to direction x scale; any other value changes nothing.
    static void faceTo(hm::Transform& transform, int direction, float scale);
    // Local x scale -scale when the transform is right of the target, else +scale.
    static void faceTo(hm::Transform& transform, const hm::Transform& target, float scale);
    // Moves the body along x by moveToStep (a physics move, y kept) and answers its direction.
    static int moveTo(hm::Rigidbody& body, glm::vec2 target, float timeDelta, float nearStop, float speed);
    // When the timer fires a new direction is drawn from -1, 0 and 1; then the x velocity follows the
    // direction (y kept) and the animator plays the standing or the walking state.
    static void radomMove(Trigger::Time& randomMoveTimer, int& randomMoveDirection, hm::Rigidbody& body,
                          hm::anim::Animator* animator, const std::string& noMoveAnimatorName,
                          const std::string& moveAnimatorName, float speed);
};

}  // namespace game
