#include "game/story/dialogue_input.h"

#include "engine/input/input.h"

namespace game {

namespace {
bool down(std::string_view name) {
    hm::input::Input* input = hm::input::Input::current();
    return input && input->getKeyDown(name);
}
}  // namespace

std::string DialogueKeys::entryFor(std::string_view keyWord) {
    if (keyWord == "觀察按鍵") return Survey;
    if (keyWord == "左按鍵") return LeftMove;
    if (keyWord == "右按鍵") return RightMove;
    return {};
}

bool DialogueKeys::entryDown(std::string_view entry) {
    if (entry == "a") return down("a") || down("left");
    if (entry == "d") return down("d") || down("right");
    return !entry.empty() && down(entry);
}

bool DialogueKeys::confirmDown() {
    return entryDown(Survey) || down("return") || down("space");
}

bool DialogueKeys::anyKeyDown() {
    hm::input::Input* input = hm::input::Input::current();
    return input && input->anyKeyDown();
}

bool DialogueKeys::pointerHeld() {
    hm::input::Input* input = hm::input::Input::current();
    return input && input->getMouseButton(0);
}

}  // namespace game
