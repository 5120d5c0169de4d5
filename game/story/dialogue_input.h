#pragma once
#include <string>
#include <string_view>

namespace game {

// The entries of the player's input mapping that dialogue reads. An entry value "a" stands for a
// left-move press, "d" for a right-move press; anything else is a button name ("e", "space").
struct DialogueKeys {
    static inline std::string Survey = "e";
    static inline std::string LeftMove = "a";
    static inline std::string RightMove = "d";

    // The entry for a key word of "［等待［": "觀察按鍵", "左按鍵", "右按鍵"; empty for any other word.
    static std::string entryFor(std::string_view keyWord);
    static bool entryDown(std::string_view entry);
    // The survey entry, or return or space, which players reach for to read on.
    static bool confirmDown();
    static bool leftMoveDown() { return entryDown("a"); }
    static bool rightMoveDown() { return entryDown("d"); }
    static bool anyKeyDown();
    static bool pointerHeld();
};

}  // namespace game
