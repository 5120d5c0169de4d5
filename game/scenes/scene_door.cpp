/*
 * Forwards ways out of a scene to shared scene and quit functions.
 */
#include "game/scenes/scene_door.h"

#include "game/foundation/component/quit.h"
#include "game/scenes/loading.h"
#include "game/scenes/middle_scene.h"

namespace game {

HM_REGISTER(SceneDoor, "SceneDoor")
HM_REGISTER(QuitGame, "QuitGame")

void SceneDoor::reflect(hm::TypeBuilder<SceneDoor>& t) {
    t.field("target", &SceneDoor::target);
    t.field("throughLoading", &SceneDoor::throughLoading);
    t.method("Go", &SceneDoor::Go);
}

void SceneDoor::Go() {
    if (throughLoading) {
        // Stored before the jump, because the jump itself names only the loading scene.
        Loading::goScene = target;
        MiddleScene::LoadNewScene("loading");
    } else {
        MiddleScene::LoadNewScene(target);
    }
}

void QuitGame::reflect(hm::TypeBuilder<QuitGame>& t) {
    t.method("Quit", &QuitGame::Quit);
}

void QuitGame::Quit() {
    // Qualified, since the bare name would find this method and recurse.
    game::Quit();
}

}  // namespace game
