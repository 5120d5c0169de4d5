/*
 * Runs one frame of a picture-based choice column. playChoice lets the pointer set the index
 * first, then the keys, then shows the picture and reports a confirm or a way back.
 */
#include "game/menus/common/choice_list.h"

#include <algorithm>

#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"

namespace game {

void moveChoice(int& index, size_t count, bool keys) {
    if (keys) {
        if (UIInput::GetUpKeyDown()) {
            index -= 1;
            UIInput::Consume();
        } else if (UIInput::GetDonwKeyDown()) {
            index += 1;
            UIInput::Consume();
        }
    }
    // Runs even when keys are off, so an index out of range is always pulled in. With 3 choices,
    // Down on index 2 gives 3 and comes back to 2; with none, the index is 0.
    index = std::clamp(index, 0, std::max(0, static_cast<int>(count) - 1));
}

bool pointChoice(int& index, const std::vector<hm::Handle<hm::GameObject>>& targets) {
    auto pointed = MenuPointer::pointed(targets);
    if (!pointed) return false;
    index = *pointed;
    return MenuPointer::clicked();
}

void showChoice(const hm::Handle<hm::ui::UIImage>& shower,
                const std::vector<std::shared_ptr<const hm::render::Sprite>>& pictures, int index) {
    // An index without a picture leaves the last one showing.
    if (shower && index >= 0 && static_cast<size_t>(index) < pictures.size())
        shower->sprite = pictures[index];
}

ChoiceAction playChoice(int& index, const std::vector<hm::Handle<hm::GameObject>>& targets,
                        const hm::Handle<hm::ui::UIImage>& shower,
                        const std::vector<std::shared_ptr<const hm::render::Sprite>>& pictures, bool keys,
                        bool hasBack) {
    bool clicked = keys && pointChoice(index, targets);
    // A click switches the keys off here, so an arrow pressed in the same frame cannot shift the
    // clicked choice before it is confirmed.
    moveChoice(index, pictures.size(), keys && !clicked);
    showChoice(shower, pictures, index);
    if (keys && (clicked || UIInput::GetEnterKeyDown())) {
        UIInput::Consume();
        return ChoiceAction::Confirm;
    }
    if (keys && hasBack && UIInput::GetEscapeKeyDown()) {
        UIInput::Consume();
        return ChoiceAction::Back;
    }
    return ChoiceAction::None;
}

}  // namespace game
