/*
 * Changes scenes behind an animated curtain. GoScene::To creates the curtain, gives it the change
 * as EndToDo and plays the closing animation; End then runs that action, which enters the
 * "loading" scene. Loading later makes a second curtain and calls InScene to open it, and Finish
 * destroys a curtain. goSafeScene is the shared fallback to the start scene.
 */
#include "game/scenes/scene_change.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/scenes/loading.h"
#include "game/scenes/scene.h"

namespace game {

HM_REGISTER(SceneChange, "SceneChange")

void SceneChange::reflect(hm::TypeBuilder<SceneChange>& t) {
    t.field("aAnimationController", &SceneChange::aAnimationController);
    t.method("OutScene", &SceneChange::OutScene);
    t.method("InScene", &SceneChange::InScene);
    t.method("End", &SceneChange::End);
    t.method("Finish", &SceneChange::Finish);
}

void SceneChange::awake() {
    // An animator set in the template is kept; otherwise the one on this object is used, if there
    // is one.
    if (!aAnimationController) {
        aAnimationController =
            hm::Handle<hm::anim::Animator>(gameObject().getComponent<hm::anim::Animator>());
    }
}

void SceneChange::OutScene() {
    if (hm::anim::Animator* animator = aAnimationController.get()) {
        animator->playFromStart("scene-change-out");
    } else {
        // Without an animator no animation event would call End, and the scene change would never
        // happen.
        End();  // nothing to wait for
    }
}

void SceneChange::InScene() {
    if (hm::anim::Animator* animator = aAnimationController.get()) animator->playFromStart("scene-change-in");
}

void SceneChange::End() {
    // Taken out first: the action may change scene, and it must run once however often the event fires.
    std::function<void()> todo = std::move(EndToDo);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly to make a
    // second End do nothing.
    EndToDo = nullptr;
    if (todo) todo();
}

void SceneChange::Finish() {
    world().destroy(&gameObject());
}

void GoScene::To(const std::string& NewSceneName) {
    hm::SceneManager* manager = hm::SceneManager::main();
    hm::GameObject* copy = manager ? manager->instantiateTemplate(SceneChange::kTemplate) : nullptr;
    // Captures the name by value, because the action usually runs after To has returned.
    auto go = [NewSceneName] {
        // Set before the change, since Loading::onEnable reads it to start its load.
        Loading::goScene = NewSceneName;
        if (!scene::Go("loading")) goSafeScene("loading");
    };
    SceneChange* change = copy ? copy->getComponent<SceneChange>() : nullptr;
    // Also covers a template without a SceneChange. The change then happens at once, without a
    // curtain.
    if (!change) {
        hm::log::error("找不到換場景的範本 " + std::string(SceneChange::kTemplate));
        go();
        return;
    }
    // Must come before OutScene, which calls End immediately when there is no animator.
    change->EndToDo = go;
    change->OutScene();
}

void goSafeScene(const std::string& missingScene) {
    hm::SceneManager* manager = hm::SceneManager::main();
    // With no manager or an empty build list this is false, and GoFirstScene then logs that there
    // is no scene to enter.
    bool isStart = manager && !manager->buildList().empty() && manager->buildList().front() == missingScene;
    if (isStart) {
        // Falling back to itself would try again every frame.
        hm::log::error("<color=red>開始場景[" + missingScene + "]無法進入，留在目前的場景。</color>");
        ScreenNotice::post("無法載入開始場景「" + missingScene + "」：遊戲內容可能已損壞。");
        return;
    }
    hm::log::error("<color=red>場景[" + missingScene + "]無法進入，回到開始場景。</color>");
    ScreenNotice::post("無法載入場景「" + missingScene + "」，回到開始畫面。");
    // If the start scene breaks while loading, Go's callback comes back here with that scene's
    // name, and the branch above ends the chain.
    scene::GoFirstScene();
}

}  // namespace game
