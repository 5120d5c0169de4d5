#pragma once
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

// A chair that a character or a monster knocks away when it runs into it: pushed away from whoever
// touched it (not at all when they stand exactly at its x), bounced back off a Wall, and slowed by
// Friction until it stands.
class Chair : public hm::Behaviour {
    HM_TYPE(Chair)
    static void reflect(hm::TypeBuilder<Chair>& t);

    hm::Handle<hm::Rigidbody> aBody;
    glm::vec2 Forece{0.0f};
    float Friction = 0.1f;  // units per second per second

    void awake() override;
    void update() override;
    void onTriggerEnter(hm::Collider& other) override;
};

// Marks what a chair bounces off.
class Wall : public hm::Behaviour {
    HM_TYPE(Wall)
    static void reflect(hm::TypeBuilder<Wall>&) {}
};

// The push a chair at chairX gets from something at otherX.
glm::vec2 chairPush(float chairX, float otherX, glm::vec2 force);
// The x velocity after one frame of friction: towards 0, stopping there.
float chairSlowDown(float vx, float friction, float dt);

}  // namespace game
