/*
 * Moves a chair by physics events and a per-frame brake. Entering a trigger either mirrors its x
 * velocity at a Wall or adds a force away from a character or monster; update then wears down the
 * x velocity alone. Both work on the same rigidbody, and do nothing without one.
 */
#include "game/interactables/chair.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/foundation/base/GameTimer.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(Chair, "Chair")
HM_REGISTER(Wall, "Wall")

void Chair::reflect(hm::TypeBuilder<Chair>& t) {
    t.field("aBody", &Chair::aBody).field("Forece", &Chair::Forece).field("Friction", &Chair::Friction);
}

// The force is written for a push to the right; on the other side only x is flipped. With force
// (5, 2), a chair at 1 touched from 3 gets (-5, 2).
glm::vec2 chairPush(float chairX, float otherX, glm::vec2 force) {
    if (chairX > otherX) return force;
    if (chairX < otherX) return {-force.x, force.y};
    return {0, 0};
}

// The clamp at 0 keeps friction from reversing the motion: 0.5 with a step of 0.8 gives 0, not
// -0.3.
float chairSlowDown(float vx, float friction, float dt) {
    float step = friction * dt;
    return vx > 0 ? std::max(0.0f, vx - step) : std::min(0.0f, vx + step);
}

// A body already assigned is kept; otherwise the one on this object is used.
void Chair::awake() {
    if (!aBody) aBody = hm::Handle<hm::Rigidbody>(gameObject().getComponent<hm::Rigidbody>());
}

namespace {
// Monsters are the behaviours named MonsterBody; the chair is pushed by those and by characters.
bool pushesChairs(hm::GameObject& object) {
    if (object.getComponentInParent<PlayerControl>()) return true;
    for (hm::GameObject* o = &object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (component->type().name == "MonsterBody") return true;
        }
    }
    return false;
}
}  // namespace

void Chair::onTriggerEnter(hm::Collider& other) {
    hm::Rigidbody* body = aBody.get();
    if (!body) return;
    hm::GameObject& object = other.gameObject();
    if (object.getComponent<Wall>()) {
        glm::vec2 v = body->velocity();
        body->setVelocity({-v.x, v.y});
        return;
    }
    if (!pushesChairs(object)) return;
    glm::vec2 push = chairPush(transform().position().x, object.transform().position().x, Forece);
    if (push.x != 0 || push.y != 0) body->addForce(push);
}

void Chair::update() {
    hm::Rigidbody* body = aBody.get();
    if (!body) return;
    glm::vec2 v = body->velocity();
    if (v.x == 0) return;
    body->setVelocity({chairSlowDown(v.x, Friction, GameTimer::DeltaTime()), v.y});
}

}  // namespace game
