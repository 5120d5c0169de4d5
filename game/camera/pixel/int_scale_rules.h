#pragma once
#include <glm/glm.hpp>

// The arithmetic of the whole-number scalers, as pure functions.
namespace game::int_scale {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 is 2, 3.5 is 4).
float roundHalfEven(float v);

// A world scale made whole: rounded half to even, but never below 1 in size (0.4 and 0.5 become 1, a
// zero scale would make a sprite vanish and its matrix singular), the sign kept (-2.5 is -2).
float wholeScale(float worldScale);

// The canvas factor for a screen height: height / baseHeight made whole, at least 1 (a 360-pixel
// screen with base 720 gives 1, not 0; 1080 gives 2, 900 gives 1).
float canvasFactor(float screenHeight, float baseHeight);

// The local scale that turns the world scale `lossyScale` (what `nearScale` gives under the current
// parents) into a whole-number world scale. An axis whose parents' scale cannot be known (nearScale 0)
// or is 0 keeps nearScale. z is at least 1 with zMinIs1.
glm::vec3 finalLocalScale(glm::vec3 nearScale, glm::vec3 lossyScale, bool zMinIs1);

}  // namespace game::int_scale
