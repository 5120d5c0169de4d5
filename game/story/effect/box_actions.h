#pragma once
#include <string_view>

#include "engine/core/game_object.h"

namespace game {

// What a box action does while no flow-language runner is installed: "play-sound,NAME" plays
// audio/sfx/NAME (.ogg or .wav) once, "play-BGM,NAME" loops audio/music/NAME, "call-self,METHOD" calls
// that registered method on the text display's object. Anything it cannot find is a log line.
void runBoxAction(std::string_view flowScript, hm::GameObject& self);

}  // namespace game
