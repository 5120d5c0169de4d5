#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "game/minigames/lock_game/lock_rules.h"

namespace game::lock {

// What a player does at a lock: step to the pick on the left or right, push the pick (the survey
// button), or wait until a push has had its rest time and the pins have sunk.
enum class LockKey { Left, Right, Push, Wait };

std::string_view keyName(LockKey key);

// A key's whole effect on a lock at rest, as the lock game's frame step and sinking routine play it:
// a step shows the new pick and lets the pins sink; a push lifts and then tests for the win; a wait
// lets the pick drop back and the pins sink. A wait with no push pending changes nothing.
void applyKey(const Content& content, State& state, LockKey key);

// The fewest keys that open the lock from `from`, found breadth-first over the lock's states at rest:
// an empty list when it is already won; none when no sequence opens it (or the search passes
// `stateLimit` states). Content with a problem() has no solution.
std::optional<std::vector<LockKey>> solve(const Content& content, const State& from,
                                          size_t stateLimit = 2'000'000);

}  // namespace game::lock
