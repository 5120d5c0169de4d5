/*
 * Polls the dialogue actions on each update and turns them into calls on the active manager's big
 * runner.
 */
#include "game/scenes/story/story_keys.h"

#include "engine/platform/application.h"
#include "game/foundation/input/action_input.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(StoryKeys, "StoryKeys")

void StoryKeys::reflect(hm::TypeBuilder<StoryKeys>& t) {
    t.field("quitOnEscape", &StoryKeys::quitOnEscape);
}

void StoryKeys::update() {
    auto down = [](InputAction action) { return ActionInput::downAny(Screen::Dialogue, action); };
    // Handled before the runner checks, so cancel also works with no runner or a paused one.
    if (quitOnEscape && down(InputAction::Cancel)) hm::platform::Application::quit();
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    // A paused runner (a menu over the story) takes no keys.
    if (!big || !big->running || !big->isActiveAndEnabled()) return;
    if (big->chooseState) {
        // Tested in turn: with both pressed in one frame, the second pick stays.
        if (down(InputAction::Left)) big->choose2(1);
        if (down(InputAction::Right)) big->choose2(2);
        // A number picks and confirms at once.
        if (down(InputAction::ChooseFirst)) big->choose2(1), big->simulateOK();
        if (down(InputAction::ChooseSecond)) big->choose2(2), big->simulateOK();
    }
    // Outside the choice branch, so one confirm serves plain talk and a pick alike.
    if (down(InputAction::Confirm)) big->simulateOK();
}

}  // namespace game
