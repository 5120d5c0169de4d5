#pragma once
#include "game/story/story_commands.h"

// The dialogue commands the runner core needs to be playable: language-key talk lines and two-way
// choices. Faces, the choice panel's widgets and key checks belong to the dialogue presentation.
namespace game::story {

void cmdLanguageLine(AVGSystem& avg, const CommandContext& c);
void cmdChoice(AVGSystem& avg, const CommandContext& c);

}  // namespace game::story
