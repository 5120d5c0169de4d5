/*
 * Starts the story script named by Talk each time a simple Player begins to collide with this
 * object. Nothing here remembers that the story was told before.
 */
#include "game/interactables/hit_to.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/player/simple_player.h"
#include "game/story/many_avg_manager.h"
#include "game/story/story_text_resource.h"

namespace game {

HM_REGISTER(HitTo, "HitTo")

void HitTo::reflect(hm::TypeBuilder<HitTo>& t) {
    t.field("Talk", &HitTo::Talk);
}

// Asks for the script by its path at each call; no reference to it is kept in this object.
std::shared_ptr<const StoryTextResource> HitTo::getTalk() const {
    return hm::Assets::main().load<StoryTextResource>(Talk);
}

void HitTo::onCollisionEnter(const hm::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->getComponentInParent<Player>()) return;
    ManyAvgManager* manager = ManyAvgManager::active();
    AVGSystem* big = manager ? manager->GetBigAvg() : nullptr;
    // No active manager and a manager without a big runner end the same way: an error in the log
    // and no story.
    if (!big) {
        hm::log::error("<color=red>沒有ManyAvgManager.big，無法開始" + Talk + "</color>");
        return;
    }
    big->StartStoryWithPlayers(getTalk(), &gameObject());
}

}  // namespace game
