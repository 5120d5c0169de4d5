/*
 * Answers the menu key queries by asking the action input for one action each, with no state of
 * its own.
 */
#include "game/menus/UIInput.h"

#include "game/foundation/input/action_input.h"

namespace game {
namespace {

// Fixes the screen to Menu, so a query differs from the others only in its action.
bool down(InputAction action) {
    return ActionInput::downAny(Screen::Menu, action);
}

}  // namespace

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
