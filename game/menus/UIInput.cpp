#include "game/menus/UIInput.h"

#include "game/foundation/input/keyboard.h"

namespace game {
namespace {

bool down(const char* key) {
    return keyboard::DownMoment[key];
}

}  // namespace

bool UIInput::GetUpKeyDown() {
    return down("w") || down("up");
}

bool UIInput::GetDonwKeyDown() {
    return down("s") || down("down");
}

bool UIInput::GetLeftKeyDown() {
    return down("a") || down("left");
}

bool UIInput::GetRightKeyDown() {
    return down("d") || down("right");
}

bool UIInput::GetEnterKeyDown() {
    return down("e") || keyboard::DownMoment.Enter();
}

bool UIInput::GetEscapeKeyDown() {
    return keyboard::DownMoment.Esc();
}

bool UIInput::GetItemKeyDown() {
    return down("i");
}

bool UIInput::GetTalkKeyDown() {
    return down("e");
}

}  // namespace game
