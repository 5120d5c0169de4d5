/*
 * Finds a shortest key sequence that wins a lock by playing keys on copies of its state. applyKey
 * builds one key's effect from the rule functions (stepSelection, sinkPass, push, restPinsOnPick),
 * and solve expands states from a queue through it. keyOf turns each result into a map key, so a
 * state reached twice is queued once. The same map remembers the parent state and the key pressed,
 * which lets solve walk back from the win to the start.
 */
#include "game/minigames/lock_game/lock_solver.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace game::lock {

namespace {
void sinkFully(const Content& content, State& state, int tool) {
    // Repeats passes until one reports that nothing moved, so it ends only if sinkPass eventually
    // returns false.
    while (sinkPass(content, state, tool)) {
    }
}

// The win test of the frame step; a won lock lets its pick drop back.
bool winTest(const Content& content, State& state) {
    // The pins are settled first because allSet must judge the heights this step leaves, not the
    // earlier ones.
    restPinsOnPick(content, state);
    if (!allSet(state)) return false;
    state.win = true;
    state.toolHeights[static_cast<size_t>(currentTool(content, state))] = kRestHeight;
    state.upMoving = false;
    return true;
}

// States as text keys: small, and equal exactly when the states are.
std::string keyOf(const State& s) {
    // Fields have no separators, so keys are comparable only between states with equal pin and
    // tool counts. Heights are cut to one byte: 1 and 257 would look alike.
    std::string key;
    key.reserve(s.pins.size() * 2 + s.toolHeights.size() + 4);
    for (const Pin& p : s.pins) {
        key.push_back(static_cast<char>(p.height));
        key.push_back(p.isLocked ? 1 : 0);
    }
    for (int h : s.toolHeights) key.push_back(static_cast<char>(h));
    // The index is split into its low 7 bits and the rest: 130 is stored as 2, then 1.
    key.push_back(static_cast<char>(s.nowWantToolIndex & 0x7f));
    key.push_back(static_cast<char>(s.nowWantToolIndex >> 7));
    key.push_back(s.upMoving ? 1 : 0);
    return key;
}
}  // namespace

std::string_view keyName(LockKey key) {
    switch (key) {
        case LockKey::Left:
            return "left";
        case LockKey::Right:
            return "right";
        case LockKey::Push:
            return "push";
        case LockKey::Wait:
            return "wait";
    }
    return "?";
}

void applyKey(const Content& content, State& state, LockKey key) {
    if (state.win) return;
    switch (key) {
        case LockKey::Left:
        case LockKey::Right: {
            stepSelection(content, state, key == LockKey::Left ? -1 : 1);
            // Read after stepSelection, since the sinking must follow the newly selected pick.
            int tool = currentTool(content, state);
            // The sinking routine makes its first pass when it starts, before the frame's win test.
            bool moved = sinkPass(content, state, tool);
            state.upMoving = false;
            if (winTest(content, state)) tool = currentTool(content, state);
            // A win drops the pick to rest, which can let pins sink further even when the first
            // pass moved nothing.
            if (moved || state.win) sinkFully(content, state, tool);
            return;
        }
        case LockKey::Push:
            push(content, state);
            winTest(content, state);
            // Without a win the pick stays raised and no sinking runs here; that is left to a
            // later key.
            if (state.win) sinkFully(content, state, currentTool(content, state));
            return;
        case LockKey::Wait:
            if (!state.upMoving) return;
            state.toolHeights[static_cast<size_t>(currentTool(content, state))] = kRestHeight;
            state.upMoving = false;
            sinkFully(content, state, currentTool(content, state));
            return;
    }
}

std::optional<std::vector<LockKey>> solve(const Content& content, const State& from, size_t stateLimit) {
    if (!problem(content).empty()) return std::nullopt;
    if (from.win || allSet(from)) return std::vector<LockKey>{};
    struct Seen {
        std::string parent;
        LockKey key;
    };
    std::unordered_map<std::string, Seen> seen;
    std::deque<State> queue;
    const std::string start = keyOf(from);
    // The Wait stored for the start is a filler; the walk back stops before reading it.
    seen.emplace(start, Seen{{}, LockKey::Wait});
    queue.push_back(from);
    constexpr LockKey kKeys[] = {LockKey::Push, LockKey::Wait, LockKey::Right, LockKey::Left};
    // The start counts as seen, so a limit of 1 searches nothing. The limit is tested between
    // expansions, and one expansion can add up to four states beyond it.
    while (!queue.empty() && seen.size() < stateLimit) {
        State state = std::move(queue.front());
        queue.pop_front();
        const std::string here = keyOf(state);
        for (LockKey key : kKeys) {
            if (key == LockKey::Wait && !state.upMoving) continue;
            State next = state;
            applyKey(content, next, key);
            std::string id = keyOf(next);
            if (seen.contains(id)) continue;
            // Recorded when queued, not when expanded, so the first and therefore shortest route
            // to a state is the one kept.
            seen.emplace(id, Seen{here, key});
            if (next.win) {
                std::vector<LockKey> keys;
                for (std::string at = id; at != start;) {
                    const Seen& step = seen.at(at);
                    // The walk runs backwards, hence the insertion at the front: a win by Push
                    // then Right meets Right first, then Push, and returns Push, Right.
                    keys.insert(keys.begin(), step.key);
                    at = step.parent;
                }
                return keys;
            }
            queue.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

}  // namespace game::lock
