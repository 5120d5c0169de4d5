#pragma once
#include <string>
#include <vector>

#include "game/story/story_commands.h"

// Control flow and data: switches, numbers, conditions, labels and jumps, waits, ending, calls,
// comments, debug text and the runner's permission flags.
namespace game::story {

void cmdSwitchOn(AVGSystem& avg, const CommandContext& c);
void cmdSwitchOff(AVGSystem& avg, const CommandContext& c);
void cmdNumber(AVGSystem& avg, const CommandContext& c);
void cmdIf(AVGSystem& avg, const CommandContext& c);
void cmdNothing(AVGSystem& avg, const CommandContext& c);
void cmdJump(AVGSystem& avg, const CommandContext& c);
void cmdComment(AVGSystem& avg, const CommandContext& c);
void cmdWaitFrames(AVGSystem& avg, const CommandContext& c);
void cmdWaitSeconds(AVGSystem& avg, const CommandContext& c);
void cmdEndScript(AVGSystem& avg, const CommandContext& c);
void cmdDestroyCaller(AVGSystem& avg, const CommandContext& c);
void cmdCallMethod(AVGSystem& avg, const CommandContext& c);
void cmdFlow(AVGSystem& avg, const CommandContext& c);
void cmdDebugText(AVGSystem& avg, const CommandContext& c);
void cmdWhenEnd(AVGSystem& avg, const CommandContext& c);
void cmdAllowSkip(AVGSystem& avg, const CommandContext& c);
void cmdShowMoveButtons(AVGSystem& avg, const CommandContext& c);
void cmdForbidSkip(AVGSystem& avg, const CommandContext& c);
void cmdAllowEsc(AVGSystem& avg, const CommandContext& c);
void cmdForbidEsc(AVGSystem& avg, const CommandContext& c);

// The condition of a "［如果［" line; throws on a malformed one.
bool evaluateCondition(const AVGSystem& avg, const std::vector<std::string>& parts);

}  // namespace game::story
