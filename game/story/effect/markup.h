#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/story/effect/effect_box.h"

namespace game {

// What markup reads and changes. `style` and `hide` carry over from one text to the next; `origin`
// is the style in effect when the current text began, which the reset commands return to.
struct MarkupState {
    EffectBox style;
    EffectBox origin;
    bool hide = false;
};

using SwitchLookup = std::function<bool(const std::string& key)>;

// Turns a talk text with "［command］" markup into boxes, appended to `out`. Characters of `ignore` are
// dropped. A command with a bad value logs an error and is ignored; the rest of the text still shows.
void parseEffectText(std::string_view script, std::u32string_view ignore, MarkupState& state,
                     const SwitchLookup& switchOn, std::vector<EffectBox>& out);

// The text the boxes show, a line break for each "\n" box; a break box cuts it off there.
std::string visibleText(const std::vector<EffectBox>& boxes);

}  // namespace game
