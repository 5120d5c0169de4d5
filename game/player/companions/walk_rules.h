#pragma once
#include <glm/glm.hpp>

// The walking of companions and other characters, free of the world.
namespace game::walk_rules {

// x moved towards targetX by at most `step`; exactly targetX once within reach.
float stepTowardsX(float x, float targetX, float step);
// (x, y) moved along the straight line towards `target` by at most `step`; exactly the target once within
// reach.
glm::vec2 stepTowards(glm::vec2 at, glm::vec2 target, float step);

}  // namespace game::walk_rules
