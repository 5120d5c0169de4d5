/*
 * Plays the lock on a Content that stays fixed and a State changed in place, with no pictures or
 * clock. problem() has to pass first, because the other functions index the lists unchecked.
 * open() prepares the state, stepSelection() and push() answer keys, sinkPass() is repeated until
 * it reports no movement, and allSet() tells whether the lock is won.
 */
#include "game/minigames/lock_game/lock_rules.h"

#include <algorithm>

namespace game::lock {

std::string problem(const Content& content) {
    if (content.offered.empty()) return "LockGame:沒有可用的撬片(wantToolIndex是空的)";
    for (int tool : content.offered) {
        if (tool < 0 || tool >= static_cast<int>(content.toolEffects.size()))
            return "LockGame:wantToolIndex的" + std::to_string(tool) + "不在toolLib裡";
    }
    // Covers the whole library, so a bad pin index in a pick that is not offered also rejects the
    // lock.
    for (size_t tool = 0; tool < content.toolEffects.size(); ++tool) {
        for (int pin : content.toolEffects[tool]) {
            if (pin < 0 || pin >= static_cast<int>(content.lockHeights.size()))
                return "LockGame:撬片" + std::to_string(tool) + "的effectIndex " + std::to_string(pin) +
                       "沒有這根鎖針";
        }
    }
    if (content.heightMax < 0) return "LockGame:heightMax不可小於0";
    return {};
}

void setPinHeight(Pin& pin, int height, int lockHeight) {
    pin.height = height;
    // Can only clear the flag, never set it. With lock height 4, a set pin moved to 3 stays set,
    // while one moved to 4 or 6 is unset; push() sets it again at 4.
    if (!(pin.isLocked && height < lockHeight)) pin.isLocked = false;
}

int currentTool(const Content& content, const State& state) {
    return content.offered[static_cast<size_t>(state.nowWantToolIndex)];
}

bool liesUnder(const Content& content, int tool, int pin) {
    const auto& pins = content.toolEffects[static_cast<size_t>(tool)];
    return std::find(pins.begin(), pins.end(), pin) != pins.end();
}

void open(const Content& content, State& state) {
    for (size_t i = 0; i < state.pins.size(); ++i) setPinHeight(state.pins[i], 0, content.lockHeights[i]);
    for (int tool : content.offered) state.toolHeights[static_cast<size_t>(tool)] = 0;
    // Selected before the two calls below, which both work on the current pick.
    state.nowWantToolIndex = 0;
    showCurrentPick(content, state);
    restPinsOnPick(content, state);
    state.win = false;
}

void showCurrentPick(const Content& content, State& state) {
    for (int tool : content.offered) state.toolHeights[static_cast<size_t>(tool)] = 0;
    state.toolHeights[static_cast<size_t>(currentTool(content, state))] = kRestHeight;
}

void restPinsOnPick(const Content& content, State& state) {
    int tool = currentTool(content, state);
    for (size_t i = 0; i < state.pins.size(); ++i) {
        Pin& pin = state.pins[i];
        // Set pins are left alone here; sinkPass() is what brings them to their floor.
        if (pin.isLocked) continue;
        bool under = liesUnder(content, tool, static_cast<int>(i));
        if (under && pin.height <= 1) {
            setPinHeight(pin, kRestHeight, content.lockHeights[i]);
        } else if (!under && pin.height < 0) {
            setPinHeight(pin, 0, content.lockHeights[i]);
        }
    }
}

void stepSelection(const Content& content, State& state, int direction) {
    int count = static_cast<int>(content.offered.size());
    // The remainder of a negative number is negative in C++, hence the added count: with 3 picks,
    // stepping -1 from 0 gives -1, then 2.
    state.nowWantToolIndex = ((state.nowWantToolIndex + direction) % count + count) % count;
    showCurrentPick(content, state);
}

std::vector<int> push(const Content& content, State& state) {
    int tool = currentTool(content, state);
    int& toolHeight = state.toolHeights[static_cast<size_t>(tool)];
    // With upHeight 2 and heightMax 7, repeated pushes from rest take the pick to 4, 6 and then 7.
    toolHeight = std::min(std::max(toolHeight + content.upHeight, 0), content.heightMax);
    std::vector<int> set;
    for (int index : content.toolEffects[static_cast<size_t>(tool)]) {
        Pin& pin = state.pins[static_cast<size_t>(index)];
        int lockHeight = content.lockHeights[static_cast<size_t>(index)];
        setPinHeight(pin, std::clamp(pin.height, 0, content.heightMax), lockHeight);
        // A pin hanging higher than the pick is not touched. For lock height 4, the push to 4 sets
        // the pin and one more to 6 unsets it.
        if (toolHeight >= pin.height) {
            state.upMoving = true;
            setPinHeight(pin, toolHeight, lockHeight);
        }
        if (pin.height > lockHeight) {
            pin.isLocked = false;
        } else if (pin.height == lockHeight) {
            // Also restores the flag that setPinHeight() has just cleared on a set pin standing
            // exactly at its lock height.
            pin.isLocked = true;
        }
        if (pin.isLocked) set.push_back(index);
    }
    return set;
}

bool sinkPass(const Content& content, State& state, int tool) {
    bool moved = false;
    for (size_t i = 0; i < state.pins.size(); ++i) {
        Pin& pin = state.pins[i];
        int floor = liesUnder(content, tool, static_cast<int>(i)) ? kRestHeight : 0;
        if (pin.height <= floor) {
            // Lifts a pin lying below its floor without counting it as movement, so this alone
            // does not prolong the sink.
            setPinHeight(pin, floor, content.lockHeights[i]);
        } else {
            setPinHeight(pin, pin.height - 1, content.lockHeights[i]);
            moved = true;
        }
    }
    return moved;
}

bool allSet(const State& state) {
    // True for a lock without pins.
    return std::all_of(state.pins.begin(), state.pins.end(), [](const Pin& p) { return p.isLocked; });
}

}  // namespace game::lock
