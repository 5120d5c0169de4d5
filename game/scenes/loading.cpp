/*
 * Runs the loading screen as a held background load. onEnable starts it, update polls it and shows
 * progress, and letSceneIn releases it after the waits and opens a curtain. The pointer a marks a
 * load in progress: when it is null, update and letSceneIn do nothing more. goScene must be set
 * before the screen is enabled, and a load that fails goes to goSafeScene.
 */
#include "game/scenes/loading.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/foundation/base/t.h"
#include "game/scenes/scene_change.h"

namespace game {

HM_REGISTER(Loading, "Loading")

void Loading::reflect(hm::TypeBuilder<Loading>& t) {
    t.field("loadingBar", &Loading::loadingBar);
    t.field("SmallestTimeToLoad", &Loading::SmallestTimeToLoad);
    t.field("loadingPercent", &Loading::loadingPercentText);
}

void Loading::showPercent(float percent) {
    loadingPercent = percentText(percent);
    if (hm::ui::UIText* shown = loadingPercentText.get()) shown->text = loadingPercent + "%";
}

std::string percentText(float percent) {
    // Rounds to whole tenths first: 45.67 becomes 457 and prints "45.7". The sign is taken after
    // rounding, so -0.04 prints "0.0" without a minus.
    long tenths = std::lround(static_cast<double>(percent) * 10.0);
    std::string sign = tenths < 0 ? "-" : "";
    tenths = std::labs(tenths);
    return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void Loading::setBar(float value) {
    if (Bar* bar = loadingBar.get()) bar->value.V(value);
}

void Loading::onEnable() {
    // Cleared here so that a screen enabled again can start letSceneIn for its new load.
    ok = false;
    iTime = 0;
    setBar(0);
    showPercent(0);
    hm::log::info("讀取畫面載入[" + goScene + "]");
    hm::SceneManager* manager = hm::SceneManager::main();
    a = manager ? manager->loadAsync(goScene) : nullptr;
    if (!a) {
        goSafeScene(goScene);
        return;
    }
    // Holds the finished scene back; otherwise it could replace this one before the minimum time
    // has passed.
    a->setAllowActivation(false);
}

void Loading::update() {
    if (!a) return;
    if (a->failed()) {
        // Dropped before the fallback, so later frames return at the top of update and the failure
        // is handled once.
        a.reset();
        goSafeScene(goScene);
        return;
    }
    iTime += t::delta();
    Progress = a->progress();
    constexpr float kToFull = 1.1111112f;  // the held load stops at 0.9, shown as 100 %
    // ok lets this branch run once per load, so one letSceneIn is started. Below the threshold, a
    // Progress of 0.45 shows as 50.0%.
    if (Progress >= 0.9f && !ok) {
        ok = true;
        startRoutine(letSceneIn());
        setBar(1);
    } else {
        showPercent(Progress * kToFull * 100);
        setBar(Progress * kToFull);
    }
}

hm::Routine Loading::letSceneIn() {
    showPercent(100);
    // Tops the time up to the minimum, then one more second follows: with a minimum of 2 and iTime
    // 0.5 it waits 1.5 + 1 seconds, with iTime 3 just 1.
    if (iTime < SmallestTimeToLoad) co_await hm::realSeconds(SmallestTimeToLoad - iTime);
    co_await hm::realSeconds(1);
    // The load may have failed during the waits, in which case update has already gone to the
    // fallback.
    if (!a) co_return;
    a->setAllowActivation(true);
    hm::SceneManager* manager = hm::SceneManager::main();
    if (hm::GameObject* curtain = manager ? manager->instantiateTemplate(SceneChange::kTemplate) : nullptr) {
        // The curtain has to outlive this scene, because it opens over the one that replaces it.
        curtain->dontDestroyOnLoad();
        if (SceneChange* change = curtain->getComponent<SceneChange>()) change->InScene();
    }
}

void Loading::onDisable() {
    Progress = 0;
}

}  // namespace game
