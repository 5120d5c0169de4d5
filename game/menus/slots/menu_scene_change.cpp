/*
 * Sends the game to the start scene and logs an error, unless a scene manager exists and has a
 * load pending.
 */
#include "game/menus/slots/menu_scene_change.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/scene.h"

namespace game {

void goFirstSceneUnlessChanging() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    if (scenes && !scenes->pendingLoads().empty()) return;
    hm::log::error("<color=red>新遊戲的場景無法進入，回到開始場景。</color>");
    scene::GoFirstScene();
}

}  // namespace game
