#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace game::qte {

// The rules of the quick-time events on plain data: the fight's prompts and the timing bar's swing.

// The buttons a fight asks for.
enum class GameInput { l = 0, r = 1, space = 2 };
constexpr int kGameInputCount = 3;
std::string_view inputName(GameInput input);
bool inputByName(std::string_view name, GameInput& out);

// The head display's animation states for one button.
struct GameInputSetting {
    std::string success, fail, tip;
};

struct InputCommand {
    GameInput input = GameInput::space;
    float limitTime = 1;  // seconds
};

// A fight: the buttons it knows with their animations (in the order wrong presses are looked for), and
// its prompts in order.
struct FightData {
    std::vector<std::pair<GameInput, GameInputSetting>> gameInputToAnimationNameDictionary;
    std::vector<InputCommand> inputCommandList;

    const GameInputSetting* setting(GameInput input) const;
    // Empty when the fight can be played: every prompt's button has its animations, no limit is negative.
    std::string problem() const;
};

// What one frame of a prompt comes to. Tested in this order: the time is up; the wanted button went
// down (a success, whatever else went down with it); a button of the dictionary went down (a fail,
// showing that button's animation). A button the fight does not know does nothing.
struct PromptFrame {
    enum class Outcome { Waiting, TimeUp, Success, WrongButton } outcome = Outcome::Waiting;
    GameInput shown = GameInput::space;  // whose animation shows the outcome
};
PromptFrame judgePrompt(const FightData& fight, const InputCommand& command, float stepTime,
                        const std::array<bool, kGameInputCount>& wentDown);

// The timing bar: the marker swings between its two ends with phase X, t = 0.5 + 0.5 sin X, at 0 .. 1.
float swingFraction(float X);
float markerX(float leftX, float rightX, float X);
// Whether two interface rectangles (x, y, width, height) overlap; touching edges do not.
bool overlaps(glm::vec4 a, glm::vec4 b);

}  // namespace game::qte
