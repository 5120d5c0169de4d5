#pragma once
#include <vector>

#include "game/story/effect/effect_box.h"

namespace game {

struct BoxPlace {
    float x = 0;
    int row = 0;
};

// Places boxes left to right; a box that would pass `rowWidth` starts a new row (one wider than the
// row still gets a row of its own), and a "\n" box ends its row. `widths` runs parallel to `boxes`.
void layoutBoxes(const std::vector<EffectBox>& boxes, const std::vector<float>& widths, float rowWidth,
                 std::vector<BoxPlace>& out);

// Moves Latin words that the row end would split whole onto the next row, by inserting a "\n" box after
// the last space, sign or empty box of the row; a word longer than a row is left split. Removes a
// leading space and every space that would start a row. `widths` is kept parallel to `boxes`.
// Each inserted break moves the start of the row forward, so the pass always ends.
void insertGoodNewLineForWordBreak(std::vector<EffectBox>& boxes, std::vector<float>& widths, float rowWidth);

}  // namespace game
