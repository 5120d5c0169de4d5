/*
 * Steers a body to a point through its velocity: 3 units away with 0.5 seconds to go gives a speed
 * of 6.
 */
#include "game/foundation/util/extensions.h"

#include "engine/core/world.h"

namespace game::Extensions {

void ShiftPosition(hm::Rigidbody& body, glm::vec2 position, float dt) {
    body.setVelocity(dt > 0 ? (position - body.position()) / dt : glm::vec2(0));
}

void ShiftPosition(hm::Rigidbody& body, glm::vec2 position) {
    ShiftPosition(body, position, body.world().time().deltaTime());
}

}  // namespace game::Extensions
