#pragma once

namespace game {

// The volume of a positional sound `distance` world units from its hearer: volume x volume2 at the
// owner, falling linearly to 0 at `hearingDistance` and beyond. A hearing distance of 0 hears
// everything at full volume; the result stays within 0 .. volume x volume2.
float positionalGain(float distance, float hearingDistance, float volume, float volume2);

}  // namespace game
