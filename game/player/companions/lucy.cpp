/*
 * Moves the dog once per step in lateUpdate: first she is brought along if the player has changed
 * rooms, then her mode decides whether she stands or walks. Callers steer her by setting mode,
 * Target and onMoveToTargetOnce, which the next step picks up. Walking changes x alone, and start
 * must have recorded the scale before faceTo turns her.
 */
#include "game/player/companions/lucy.h"

#include <cmath>

#include "game/foundation/base/GameTimer.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/rooms/small_scene.h"
#include "game/player/companions/walk_rules.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(Lucy, "Lucy")

void Lucy::reflect(hm::TypeBuilder<Lucy>& t) {
    t.field("player", &Lucy::player)
        .field("nearDistance", &Lucy::nearDistance)
        .field("animator", &Lucy::animator)
        .field("clampInSmallScene", &Lucy::clampInSmallScene)
        .field("mode", &Lucy::mode)
        .field("Target", &Lucy::Target);
    t.method("faceTo", &Lucy::faceTo);
}

void Lucy::awake() {
    // The dog that woke last is the active one.
    active_ = hm::Handle<Lucy>(this);
    if (!animator)
        animator =
            hm::Handle<hm::anim::Animator>(gameObject().getComponentInChildren<hm::anim::Animator>(true));
}

void Lucy::start() {
    originXScale = transform().localScale().x;
    // Recording the room now keeps the first step from taking it for a room change and jumping her
    // to the player.
    if (Player* p = player.get()) inSmallScene = hm::Handle<SmallScene>(p->memberRoom());
}

void Lucy::onDestroy() {
    // Another dog may have become active since; the handle is cleared only if it still points
    // here.
    if (active_.get() == this) active_.reset();
}

void Lucy::faceTo(float x) {
    // Built from the recorded scale and not the current one, so repeated calls do not add up: with
    // originXScale 2, faceTo(-1) gives -2 however often it is called.
    glm::vec3 scale = transform().localScale();
    transform().setLocalScale({originXScale * x, scale.y, scale.z});
}

void Lucy::play(const char* state) {
    if (hm::anim::Animator* a = animator.get()) a->play(state);
}

void Lucy::walkTowards(float x, float speed, float dt) {
    moving = true;
    play("LUCY-WALK");
    glm::vec3 at = transform().position();
    float newX = walk_rules::stepTowardsX(at.x, x, speed * dt);
    transform().setPosition({newX, at.y, at.z});
    // Compared with the place before the step; at an equal x she keeps her facing.
    if (x > at.x) {
        faceTo(1);
    } else if (x < at.x) {
        faceTo(-1);
    }
}

void Lucy::lateUpdate() {
    Player* p = player.get();
    if (p) {
        SmallScene* room = p->memberRoom();
        // On a change of room she is set to the player's x and y but keeps her own z. With no new
        // room her parent stays as it was, though she is still moved.
        if (room != inSmallScene.get()) {
            inSmallScene = hm::Handle<SmallScene>(room);
            if (ClampInSmallScene* clamp = clampInSmallScene.get()) clamp->inSmallScene = inSmallScene;
            if (room) gameObject().setParent(&room->gameObject(), true);
            glm::vec3 at = transform().position();
            glm::vec3 to = p->transform().position();
            transform().setPosition({to.x, to.y, at.z});
        }
    }
    float dt = GameTimer::DeltaTime();
    float speed = p ? p->speed : 0;
    // Read after the room change, which may just have moved her.
    float x = transform().position().x;
    switch (mode) {
        case Mode::stop:
            moving = false;
            return;
        case Mode::target: {
            hm::GameObject* target = Target.get();
            if (!target) {
                moving = false;
                return;
            }
            float targetX = target->transform().position().x;
            // Exact equality is reachable because stepTowardsX returns targetX itself once it is
            // within reach.
            if (targetX == x) {
                if (onMoveToTargetOnce) {
                    auto callback = onMoveToTargetOnce;  // it may replace itself
                    callback();
                }
                moving = false;
                play("LUCY-STAND");
                return;
            }
            walkTowards(targetX, speed, dt);
            return;
        }
        case Mode::follow: {
            if (!p) {
                moving = false;
                return;
            }
            float playerX = p->transform().position().x;
            // With nearDistance 1 and the player at 5, she stands at 4.2 and walks from 3.
            if (std::fabs(playerX - x) <= nearDistance) {
                moving = false;
                play("LUCY-STAND");
                return;
            }
            walkTowards(playerX, speed, dt);
            return;
        }
    }
}

}  // namespace game
