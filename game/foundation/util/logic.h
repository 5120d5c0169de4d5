/*
 * Small helpers on booleans: detecting a change to true, folding a list, and negating.
 */
#pragma once
#include <algorithm>
#include <vector>

namespace game::logic {

inline bool MomentTrigger(bool Old, bool Now) {
    return Now && !Old;
}
// An empty list gives true here, but false in Or.
inline bool And(const std::vector<bool>& boolz) {
    return std::all_of(boolz.begin(), boolz.end(), [](bool b) { return b; });
}
inline bool Or(const std::vector<bool>& boolz) {
    return std::any_of(boolz.begin(), boolz.end(), [](bool b) { return b; });
}
inline void Toggle(bool& b) {
    b = !b;
}
// A temporary cannot usefully be changed in place, so this overload returns the negation.
inline bool Toggle(bool&& b) {
    return !b;
}

}  // namespace game::logic
