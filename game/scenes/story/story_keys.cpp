#include "game/scenes/story/story_keys.h"

#include "engine/platform/application.h"
#include "game/foundation/input/keyboard.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(StoryKeys, "StoryKeys")

void StoryKeys::reflect(hm::TypeBuilder<StoryKeys>& t) {
    t.field("quitOnEscape", &StoryKeys::quitOnEscape);
}

void StoryKeys::update() {
    const auto& down = keyboard::DownMoment;
    if (quitOnEscape && down.Esc()) hm::platform::Application::quit();
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    if (!big || !big->running) return;
    if (big->chooseState) {
        if (down["left"]) big->choose2(1);
        if (down["right"]) big->choose2(2);
        // A number picks and confirms at once.
        if (down["1"]) big->choose2(1), big->simulateOK();
        if (down["2"]) big->choose2(2), big->simulateOK();
    }
    if (down.Enter() || down.Space()) big->simulateOK();
}

}  // namespace game
