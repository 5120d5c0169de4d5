/*
 * Answers the menu key queries through one helper, which refuses them once the frame is consumed
 * or while a text field takes the keys. Consume marks the current input and its frame number, and
 * consumed compares both, so the mark lapses by itself when the next frame comes.
 */
#include "game/menus/common/ui_input.h"

#include "engine/input/input.h"
#include "engine/ui/text_field.h"
#include "game/foundation/input/action_input.h"

namespace game {
namespace {

// Kept with the frame number, because two input systems can reach the same number.
const hm::input::Input* consumedBy = nullptr;
uint64_t consumedFrame = 0;

bool down(InputAction action) {
    // Typing "w" into a text field is not a move up.
    return !UIInput::consumed() && !hm::ui::TextField::keysTaken() && ActionInput::downAny(Screen::Menu, action);
}

}  // namespace

void UIInput::Consume() {
    const hm::input::Input* input = hm::input::Input::current();
    consumedBy = input;
    consumedFrame = input ? input->frame() : 0;
}

bool UIInput::consumed() {
    const hm::input::Input* input = hm::input::Input::current();
    return input && input == consumedBy && input->frame() == consumedFrame;
}

void UIInput::reset() {
    // Clearing the pointer is enough: consumed needs a current input equal to it, and that is
    // never null.
    consumedBy = nullptr;
}

bool UIInput::GetUpKeyDown() {
    return down(InputAction::Up);
}

bool UIInput::GetDonwKeyDown() {
    return down(InputAction::Down);
}

bool UIInput::GetLeftKeyDown() {
    return down(InputAction::Left);
}

bool UIInput::GetRightKeyDown() {
    return down(InputAction::Right);
}

bool UIInput::GetEnterKeyDown() {
    return down(InputAction::Confirm);
}

bool UIInput::GetEscapeKeyDown() {
    return down(InputAction::Cancel);
}

bool UIInput::GetItemKeyDown() {
    return down(InputAction::Item);
}

bool UIInput::GetTalkKeyDown() {
    return down(InputAction::Talk);
}

}  // namespace game
