/*
 * Assigns boxes to rows, and beforehand inserts line breaks so that Latin words are not split at a
 * row end. Both passes use wraps() and end a row after a "\n" box, so they agree on where rows
 * begin.
 */
#include "game/story/effect/word_break.h"

#include <cstddef>

#include "game/story/effect/sign_helper.h"

namespace game {

namespace {
bool startsWordPart(const EffectBox& box) {
    return !box.Word.empty() && signHelper::isWordPart(signHelper::firstCodePoint(box.Word));
}

bool isBreakPoint(const EffectBox& box) {
    return box.Word.empty() || signHelper::isSignOrSpace(signHelper::firstCodePoint(box.Word));
}

bool wraps(float x, float width, float rowWidth) {
    // A box at the row start never wraps, however wide, or it would be pushed down forever.
    return x > 0 && x + width > rowWidth;
}
}  // namespace

void layoutBoxes(const std::vector<EffectBox>& boxes, const std::vector<float>& widths, float rowWidth,
                 std::vector<BoxPlace>& out) {
    out.resize(boxes.size());
    float x = 0;
    int row = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (wraps(x, widths[i], rowWidth)) {
            ++row;
            x = 0;
        }
        out[i] = {x, row};
        x += widths[i];
        if (boxes[i].isNewLine()) {
            ++row;
            x = 0;
        }
    }
}

void insertGoodNewLineForWordBreak(std::vector<EffectBox>& boxes, std::vector<float>& widths,
                                   float rowWidth) {
    size_t i = 0, rowStart = 0;
    float x = 0;
    while (i < boxes.size()) {
        if (wraps(x, widths[i], rowWidth)) {
            // Wrapping needs x > 0, so this row already holds a box and i - 1 is valid.
            bool splitsWord = startsWordPart(boxes[i]) && startsWordPart(boxes[i - 1]);
            // Only within this row: a break found on an earlier row would not move this word.
            size_t breakAt = i;
            for (size_t j = i - 1; splitsWord && j-- > rowStart;) {
                if (isBreakPoint(boxes[j])) {
                    breakAt = j;
                    break;
                }
            }
            if (breakAt != i) {
                // With a row of 5 and boxes 1 wide, "ab cde" wraps at "e"; the break goes in after
                // the space and the scan resumes at "c".
                EffectBox newLine;
                newLine.Word = "\n";
                boxes.insert(boxes.begin() + static_cast<std::ptrdiff_t>(breakAt + 1), std::move(newLine));
                widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(breakAt + 1), 0.0f);
                i = breakAt + 2;
            }
            // Without an inserted break, layoutBoxes wraps at this same box by itself.
            rowStart = i;
            x = 0;
            continue;
        }
        // The index stays put after the erase, so a run of spaces goes completely.
        if (i == rowStart && boxes[i].Word == " ") {
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
            widths.erase(widths.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        x += widths[i];
        ++i;
        if (boxes[i - 1].isNewLine()) {
            rowStart = i;
            x = 0;
        }
    }
}

}  // namespace game
