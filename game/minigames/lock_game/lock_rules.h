#pragma once
#include <string>
#include <vector>

namespace game::lock {

// The rules of the pin-tumbler lock, on plain numbers: the lock game calls them from its frame step and
// its sinking routine, and the solver calls the same functions to search the lock's states.
//
// A push lifts the current pick by `upHeight` (at most `heightMax`) and every pin above it that it
// reaches; a pin lifted to exactly its lock height is set, one lifted higher is unset again. A set pin
// stays set while it sinks below its lock height (its upper part catches there). Sinking brings the pins
// over the current pick down to the pick's rest height and every other pin down to 0, one unit a pass.

// Where a pick rests: shown, and after a push has had its time.
constexpr int kRestHeight = 2;

struct Content {
    std::vector<int> lockHeights;               // per pin, from its lock type
    std::vector<std::vector<int>> toolEffects;  // per pick of the lock's library: the pins it lies under
    std::vector<int> offered;                   // wantToolIndex: the picks offered, in stepping order
    int upHeight = 2;
    int heightMax = 7;
};

struct Pin {
    int height = 0;
    bool isLocked = false;
    bool operator==(const Pin&) const = default;
};

struct State {
    std::vector<Pin> pins;
    std::vector<int> toolHeights;  // per pick of the library
    int nowWantToolIndex = 0;
    bool upMoving = false;  // a push is waiting out its rest time
    bool win = false;
    bool operator==(const State&) const = default;
};

// Empty when the lock can be played; otherwise what is wrong with it, for the log.
std::string problem(const Content& content);

// Stores the height. A set pin that goes below its lock height stays set; any other height unsets it.
void setPinHeight(Pin& pin, int height, int lockHeight);

// The library index of the pick now selected.
int currentTool(const Content& content, const State& state);
bool liesUnder(const Content& content, int tool, int pin);

// Opening: every pin at height 0 (set pins stay set), every offered pick at 0, the first pick selected
// and shown, the pins rested on it. The state must hold one pin per lock height.
void open(const Content& content, State& state);
// Every offered pick at 0, then the current one at its rest height.
void showCurrentPick(const Content& content, State& state);
// Unset pins over the pick that hang at 1 or lower come to rest on it at 2; others below 0 come to 0.
void restPinsOnPick(const Content& content, State& state);
// Steps the selection by `direction`, wrapping at both ends, and shows the new pick.
void stepSelection(const Content& content, State& state, int direction);
// Pushes the current pick. Answers the indices of the pins it leaves set, in the pick's order.
std::vector<int> push(const Content& content, State& state);
// One sinking pass over the pick `tool`; answers whether any pin moved.
bool sinkPass(const Content& content, State& state, int tool);
bool allSet(const State& state);

}  // namespace game::lock
