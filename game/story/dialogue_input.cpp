/*
 * Translates the key words of story scripts into action names and reports what the players press.
 * A name from entryFor can be kept and later polled with entryDown, which turns it back into an
 * action. The other queries read fixed actions or the raw input device.
 */
#include "game/story/dialogue_input.h"

#include "engine/input/input.h"
#include "game/foundation/input/action_input.h"

namespace game {

std::string DialogueKeys::entryFor(std::string_view keyWord) {
    InputAction action;
    if (keyWord == "觀察按鍵") {
        action = InputAction::Survey;
    } else if (keyWord == "左按鍵") {
        action = InputAction::LeftMove;
    } else if (keyWord == "右按鍵") {
        action = InputAction::RightMove;
    } else {
        return {};
    }
    return std::string(actionName(action));
}

// An unknown name, or an action the play screen does not read, answers false without polling.
bool DialogueKeys::entryDown(std::string_view entry) {
    auto action = actionByName(entry);
    return action && ActionBindings::reads(Screen::Play, *action) &&
           ActionInput::downAny(Screen::Play, *action);
}

bool DialogueKeys::confirmDown() {
    return ActionInput::downAny(Screen::Play, InputAction::Survey) ||
           ActionInput::downAny(Screen::Dialogue, InputAction::Confirm);
}

bool DialogueKeys::leftMoveDown() {
    return ActionInput::downAny(Screen::Dialogue, InputAction::Left);
}

bool DialogueKeys::rightMoveDown() {
    return ActionInput::downAny(Screen::Dialogue, InputAction::Right);
}

bool DialogueKeys::anyKeyDown() {
    hm::input::Input* input = hm::input::Input::current();
    return input && input->anyKeyDown();
}

// True for as long as the button is held, and false when there is no current input.
bool DialogueKeys::pointerHeld() {
    hm::input::Input* input = hm::input::Input::current();
    return input && input->getMouseButton(0);
}

}  // namespace game
