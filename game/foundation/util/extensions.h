#pragma once
#include <glm/glm.hpp>

#include "engine/physics/rigidbody.h"

namespace game::Extensions {

// Sets the body's velocity so that it arrives at `position` within `dt` while still colliding. With no
// time passing (a paused frame) the body is simply stopped.
void ShiftPosition(hm::Rigidbody& body, glm::vec2 position, float dt);
// The same over this frame's scaled delta, which a pause of the game clock brings to 0.
void ShiftPosition(hm::Rigidbody& body, glm::vec2 position);

}  // namespace game::Extensions
