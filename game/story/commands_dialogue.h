#pragma once
#include "game/story/story_commands.h"

// The dialogue commands: talk lines by language key, faces, choices, language files, key checks,
// the press indicator, and the commands that stop or force the big dialogue.
namespace game::story {

void cmdLanguageLine(AVGSystem& avg, const CommandContext& c);
void cmdChoice(AVGSystem& avg, const CommandContext& c);
void cmdFaceLeft(AVGSystem& avg, const CommandContext& c);
void cmdFaceRight(AVGSystem& avg, const CommandContext& c);
void cmdLoadLanguageFile(AVGSystem& avg, const CommandContext& c);
void cmdWaitKey(AVGSystem& avg, const CommandContext& c);
void cmdRunKeyCheck(AVGSystem& avg, const CommandContext& c);
void cmdAllowShowAllWord(AVGSystem& avg, const CommandContext& c);
void cmdAddPressShower(AVGSystem& avg, const CommandContext& c);
void cmdClearPressShower(AVGSystem& avg, const CommandContext& c);
void cmdEndSmallDialogues(AVGSystem& avg, const CommandContext& c);
void cmdForceBigDialogue(AVGSystem& avg, const CommandContext& c);

}  // namespace game::story
