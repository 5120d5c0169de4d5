/*
 * Walks a figure to its target in update and plays the matching animation. Each update first fills
 * empty handles, then tests for arrival, and only then takes a step. Commands change the target
 * and speeds between updates, and the new values count from the next one.
 */
#include "game/player/companions/npc_basic.h"

#include <cmath>

#include "game/foundation/base/GameTimer.h"
#include "game/player/companions/walk_rules.h"

namespace game {

HM_REGISTER(NPCBasic, "NPCBasic")

void NPCBasic::reflect(hm::TypeBuilder<NPCBasic>& t) {
    t.field("moveTarget", &NPCBasic::moveTarget)
        .field("animator", &NPCBasic::animator)
        .field("walkAnimation", &NPCBasic::walkAnimation)
        .field("standAnimation", &NPCBasic::standAnimation)
        .field("speed", &NPCBasic::speed)
        .field("walkAnimationSpeed", &NPCBasic::walkAnimationSpeed)
        .field("standAnimationSpeed", &NPCBasic::standAnimationSpeed)
        .field("standardFace", &NPCBasic::standardFace);
    t.method("testReset", &NPCBasic::testReset);
}

void NPCBasic::fillDefaults() {
    // With no target the figure becomes its own target, which counts as arrived. One whose target
    // is removed mid-walk therefore stops where it is.
    if (!moveTarget) moveTarget = hm::Handle<hm::GameObject>(&gameObject());
    if (!animator)
        animator =
            hm::Handle<hm::anim::Animator>(gameObject().getComponentInChildren<hm::anim::Animator>(true));
}

void NPCBasic::awake() {
    fillDefaults();
}

void NPCBasic::start() {
    originPostion = glm::vec2(transform().position());
    fillDefaults();
}

bool NPCBasic::isArrivedTarget() const {
    const hm::GameObject* target = moveTarget.get();
    if (!target) return true;
    // Exact comparison works because stepTowards returns the target itself on the last step.
    return glm::vec2(target->transform().position()) == glm::vec2(transform().position());
}

void NPCBasic::update() {
    fillDefaults();
    hm::anim::Animator* a = animator.get();
    if (isArrivedTarget()) {
        if (onArrived_) {
            // Taken out before the call, so the callback can set a new one through onArrived
            // without it being cleared afterwards.
            auto callback = std::move(onArrived_);
            onArrived_ = nullptr;
            callback();
        }
        if (a) {
            a->speed = standAnimationSpeed;
            a->play(standAnimation);
        }
        return;
    }
    if (a) {
        a->speed = walkAnimationSpeed;
        a->play(walkAnimation);
    }
    glm::vec2 at(transform().position());
    glm::vec2 target(moveTarget->transform().position());
    glm::vec2 next = walk_rules::stepTowards(at, target, speed * GameTimer::DeltaTime());
    transform().setPosition({next.x, next.y, 0});
    glm::vec3 scale = transform().localScale();
    // The absolute value removes an earlier flip, and standardFace gives the sign for facing
    // right. With scale -2 and standardFace -1, size is -2, and a target to the left gives +2. On
    // a straight climb the facing stays.
    float size = std::fabs(scale.x) * static_cast<float>(standardFace);
    if (target.x < at.x) {
        transform().setLocalScale({-size, scale.y, scale.z});
    } else if (target.x > at.x) {
        transform().setLocalScale({size, scale.y, scale.z});
    }
}

// The target is kept, so the figure sets off towards it again on its next update.
void NPCBasic::testReset() {
    transform().setPosition({originPostion.x, originPostion.y, 0});
}

}  // namespace game
