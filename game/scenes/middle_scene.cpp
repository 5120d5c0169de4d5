/*
 * Passes through a small scene on the way to another. LoadNewScene stores the target name and
 * enters "MiddleScene"; start there reads the name, begins the load and starts a timer that
 * reveals the indicator if the load is slow. A scene that can't be entered goes to goSafeScene.
 */
#include "game/scenes/middle_scene.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/scene.h"
#include "game/scenes/scene_change.h"

namespace game {

HM_REGISTER(MiddleScene, "MiddleScene")

void MiddleScene::reflect(hm::TypeBuilder<MiddleScene>& t) {
    t.field("LoadSceneObject", &MiddleScene::LoadSceneObject);
    t.field("WaitToShowTime", &MiddleScene::WaitToShowTime);
}

void MiddleScene::LoadNewScene(const std::string& Name) {
    // Stored before the change because start reads it in the new scene. It is static, so it needs
    // no object that survives the switch.
    LoadSceneName = Name;
    if (!scene::Go("MiddleScene")) goSafeScene("MiddleScene");
}

void MiddleScene::start() {
    if (hm::GameObject* indicator = LoadSceneObject.get()) indicator->setActive(false);
    mLoadSceneName = LoadSceneName;
    hm::log::info("轉場到[" + LoadSceneName + "]");
    hm::SceneManager* manager = hm::SceneManager::main();
    // Unlike the loading screen, this puts no hold on activation. A null load means the request
    // was refused, so the timer isn't started.
    if (!manager || !manager->loadAsync(LoadSceneName)) {
        goSafeScene(LoadSceneName);
        return;
    }
    startRoutine(showWhenSlow());
}

hm::Routine MiddleScene::showWhenSlow() {
    // With 0.2, a load that finishes in 0.1 seconds ends this scene before the indicator is seen.
    co_await hm::realSeconds(WaitToShowTime);
    // The routine dies with this scene, so reaching here means the next scene has not come yet.
    if (hm::GameObject* indicator = LoadSceneObject.get()) indicator->setActive(true);
    hm::log::info("載入太久，秀出物件。");
}

}  // namespace game
