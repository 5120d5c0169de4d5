/*
 * Holds the decisions of the quick-time events as functions without engine state: names of inputs,
 * the check of a fight, the verdict on one frame of a prompt, and the geometry of the timing bar.
 * Results depend on the arguments and the fight's own lists alone.
 */
#include "game/minigames/qte/qte_rules.h"

#include <algorithm>
#include <cmath>

namespace game::qte {

std::string_view inputName(GameInput input) {
    switch (input) {
        case GameInput::l:
            return "l";
        case GameInput::r:
            return "r";
        case GameInput::space:
            return "space";
    }
    return "?";
}

bool inputByName(std::string_view name, GameInput& out) {
    // Searching through inputName keeps the names in one place. `out` is untouched when nothing
    // matches.
    for (GameInput input : {GameInput::l, GameInput::r, GameInput::space}) {
        if (inputName(input) == name) {
            out = input;
            return true;
        }
    }
    return false;
}

// The pointer leads into the vector, so it is good until the dictionary changes.
const GameInputSetting* FightData::setting(GameInput input) const {
    for (const auto& [key, value] : gameInputToAnimationNameDictionary) {
        if (key == input) return &value;
    }
    return nullptr;
}

std::string FightData::problem() const {
    for (size_t i = 0; i < inputCommandList.size(); ++i) {
        const InputCommand& command = inputCommandList[i];
        if (!setting(command.input))
            return "第" + std::to_string(i) + "個提示要按的「" + std::string(inputName(command.input)) +
                   "」沒有動畫設定";
        // Written as a negated >= so that NaN is refused too. Zero passes, and judgePrompt then
        // gives TimeUp at once.
        if (!(command.limitTime >= 0)) return "第" + std::to_string(i) + "個提示的limitTime不可為負";
    }
    return {};
}

PromptFrame judgePrompt(const FightData& fight, const InputCommand& command, float stepTime,
                        const std::array<bool, kGameInputCount>& wentDown) {
    if (stepTime >= command.limitTime) return {PromptFrame::Outcome::TimeUp, command.input};
    if (wentDown[static_cast<size_t>(command.input)]) return {PromptFrame::Outcome::Success, command.input};
    // The wanted button is known to be up here, so a hit is a wrong press; of two, the one listed
    // first is shown.
    for (const auto& [input, setting] : fight.gameInputToAnimationNameDictionary) {
        if (wentDown[static_cast<size_t>(input)]) return {PromptFrame::Outcome::WrongButton, input};
    }
    return {};
}

float swingFraction(float X) {
    return std::clamp(0.5f + 0.5f * std::sin(X), 0.0f, 1.0f);
}

float markerX(float leftX, float rightX, float X) {
    return leftX + swingFraction(X) * (rightX - leftX);
}

bool overlaps(glm::vec4 a, glm::vec4 b) {
    // The strict tests exclude touching edges: x 0 to 10 and x 10 to 15 fail at 10 < 10.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace game::qte
