#pragma once
#include <glm/glm.hpp>

namespace game {

// The ghoul's arithmetic, on the game clock's delta.

// Walking wears the ghoul out: the frame's delta is added to the time walked, and once that reaches
// `maxWalkTime` it is cleared and the answer is true (the ghoul rests instead of taking this step).
bool walkTimeRunsOut(float& nowWalkTime, float dt, float maxWalkTime);
// A rest lasts `maxRestTime`: the delta is added, and once it is reached the time is cleared and the
// answer is true (the rest is over).
bool restIsOver(float& nowRestTime, float dt, float maxRestTime);
// Within reach: the distance is at most `nearDistance` (exactly at the reach counts).
bool withinReach(float distance, float nearDistance);
// The catch is measured on the plane: depth does not count.
inline float planeDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a), glm::vec2(b));
}
// One frame of the pursuit: straight at `to` by at most walkSpeed x dt, never past it.
glm::vec3 pursuitStep(glm::vec3 from, glm::vec3 to, float walkSpeed, float dt);

// "ghoul-kill" as stored is a float that a save or a hand-edited store may hold as anything: a value
// that is not finite counts as 0, the rest is kept within 0..kMaxGhoulKills and made whole.
inline constexpr float kMaxGhoulKills = 10000;
int ghoulKillsFrom(float stored);
// The count after one more catch, never above kMaxGhoulKills.
float ghoulKillsAfterCatch(float stored);

}  // namespace game
