#include "game/foundation/util/extensions.h"

#include "engine/core/world.h"

namespace game::Extensions {

void ShiftPosition(hm::Rigidbody& body, glm::vec2 position) {
    const float delta = body.world().time().deltaTime();
    body.setVelocity(delta > 0 ? (position - body.position()) / delta : glm::vec2(0));
}

}  // namespace game::Extensions
