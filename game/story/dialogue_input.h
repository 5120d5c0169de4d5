#pragma once
#include <string>
#include <string_view>

namespace game {

// What the story runners read from the players, as actions of the binding table (action_bindings.h).
// A key check names an entry of the players' mapping: "Survey", "LeftMove" or "RightMove", answered
// by any player's binding of that action.
struct DialogueKeys {
    DialogueKeys() = delete;

    // The entry for a key word of "［等待［": "觀察按鍵", "左按鍵", "右按鍵"; empty for any other word.
    static std::string entryFor(std::string_view keyWord);
    static bool entryDown(std::string_view entry);
    // A player's survey key, or the dialogue's own confirm (return, space).
    static bool confirmDown();
    static bool leftMoveDown();
    static bool rightMoveDown();
    static bool anyKeyDown();
    static bool pointerHeld();
};

}  // namespace game
