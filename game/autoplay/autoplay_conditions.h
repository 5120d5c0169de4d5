#pragma once
#include "engine/input/script_conditions.h"

namespace game::autoplay {

// The game's states that bots wait on (docs/input-script-format.md): scene, switch, no-switch, float,
// dialogue, read, choice, story-idle, controllable, player, object, no-object, minigame, no-minigame,
// frames. Also makes the reading time of the reading pace a pause of the waits' `within`.
void registerConditions(hm::input::ScriptConditions& conditions);

}  // namespace game::autoplay
