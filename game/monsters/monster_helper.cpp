/*
 * Moves and turns monsters along the x axis, with the step itself computed by a plain function
 * that touches no engine object. moveTo feeds the body's position through moveToStep and returns
 * the direction, which a caller can pass to faceTo. radomMove works through velocity instead, and
 * keeps its state in the timer and direction owned by the caller.
 */
#include "game/monsters/monster_helper.h"

#include <cmath>

#include "game/foundation/util/stochastic.h"

namespace game {

MoveToStep moveToStep(float x, float targetX, float timeDelta, float nearStop, float speed) {
    if (x >= targetX - nearStop && x <= targetX + nearStop) return {x, 0};
    const float step = timeDelta * speed;
    const int direction = targetX < x ? -1 : 1;
    // With targetX 1, nearStop 0.1 and a step of 0.5, x goes from 0 to 0.5 and then exactly to 1;
    // a large step therefore cannot overshoot and turn back.
    const float next = std::abs(targetX - x) <= step ? targetX : x + step * static_cast<float>(direction);
    return {next, direction};
}

void MonsterHelper::faceTo(hm::Transform& transform, int direction, float scale) {
    // A 0 from moveTo ends here, so a monster that has stopped keeps its last facing.
    if (direction != 1 && direction != -1) return;
    glm::vec3 s = transform.localScale();
    s.x = static_cast<float>(direction) * scale;
    transform.setLocalScale(s);
}

void MonsterHelper::faceTo(hm::Transform& transform, const hm::Transform& target, float scale) {
    glm::vec3 s = transform.localScale();
    s.x = transform.position().x > target.position().x ? -scale : scale;
    transform.setLocalScale(s);
}

int MonsterHelper::moveTo(hm::Rigidbody& body, glm::vec2 target, float timeDelta, float nearStop, float speed) {
    const glm::vec2 at = body.position();
    const MoveToStep step = moveToStep(at.x, target.x, timeDelta, nearStop, speed);
    if (step.direction != 0) body.movePosition({step.x, at.y});
    return step.direction;
}

void MonsterHelper::radomMove(Trigger::Time& randomMoveTimer, int& randomMoveDirection, hm::Rigidbody& body,
                              hm::anim::Animator* animator, const std::string& noMoveAnimatorName,
                              const std::string& moveAnimatorName, float speed) {
    // Between firings the caller's direction stands and is applied again on each call.
    if (randomMoveTimer.Trigger()) randomMoveDirection = stochastic::PostiveOrNegativeOrZero();
    const glm::vec2 v = body.velocity();
    body.setVelocity({static_cast<float>(randomMoveDirection) * speed, v.y});
    if (animator) animator->play(randomMoveDirection == 0 ? noMoveAnimatorName : moveAnimatorName);
}

}  // namespace game
