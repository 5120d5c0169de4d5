/*
 * Routes trigger and collision contacts into hit(), which looks for a character behind the touched
 * collider and passes it the damage and the push. Entering contacts count at once, staying ones
 * only with HurtStay, and no timer is kept here to space them.
 */
#include "game/player/hurt.h"

#include "engine/physics/collision.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(Hurt, "Hurt")

void Hurt::reflect(hm::TypeBuilder<Hurt>& t) {
    t.field("Value", &Hurt::Value)
        .field("Repel", &Hurt::Repel)
        .field("RepelTransform", &Hurt::RepelTransform)
        .field("HurtStay", &Hurt::HurtStay);
}

void Hurt::hit(hm::Collider* other) {
    // A character is hurt through its body, not through the reach areas and hit boxes it carries.
    if (!other || other->isTrigger) return;
    // The search goes up the parents, so a solid collider on a child object still hurts the
    // character that owns it.
    PlayerControl* pc = other->gameObject().getComponentInParent<PlayerControl>();
    if (!pc) return;
    hm::GameObject* source = RepelTransform.get();
    pc->BeHurtAndRepel(Value, source ? &source->transform() : &transform(), Repel);
}

void Hurt::onTriggerEnter(hm::Collider& other) {
    hit(&other);
}

void Hurt::onTriggerStay(hm::Collider& other) {
    if (HurtStay) hit(&other);
}

void Hurt::onCollisionEnter(const hm::Collision& collision) {
    hit(collision.collider);
}

void Hurt::onCollisionStay(const hm::Collision& collision) {
    if (HurtStay) hit(collision.collider);
}

}  // namespace game
