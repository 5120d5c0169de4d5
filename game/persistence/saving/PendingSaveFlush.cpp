/*
 * Polls the active scene's id each update and flushes through f::HandSave when it differs from the
 * last one seen; pause, focus loss and quit flush directly.
 */
#include "game/persistence/saving/PendingSaveFlush.h"

#include "engine/core/world.h"
#include "game/persistence/saving/f.h"

namespace game {

HM_REGISTER(PendingSaveFlush, "PendingSaveFlush")

PendingSaveFlush& PendingSaveFlush::install(hm::World& world) {
    if (auto* existing = world.findObjectOfType<PendingSaveFlush>(true)) return *existing;
    hm::GameObject& holder = world.createObject("PendingSaveFlush");
    world.moveToScene(holder, world.persistentScene());
    return *holder.addComponent<PendingSaveFlush>();
}

// Instance ids are never reused, unlike the address of a freed scene.
uint64_t PendingSaveFlush::activeSceneId() const {
    const hm::Scene* scene = world().activeScene();
    // 0 stands for no active scene, so losing the scene counts as a change too.
    return scene ? scene->instanceId() : 0;
}

void PendingSaveFlush::start() {
    // Taking the current scene as the baseline keeps the first update from flushing without a
    // change.
    lastScene_ = activeSceneId();
}

void PendingSaveFlush::update() {
    if (activeSceneId() == lastScene_) return;
    lastScene_ = activeSceneId();
    f::HandSave();
}

void PendingSaveFlush::onApplicationPause(bool paused) {
    if (paused) f::HandSave();
}

void PendingSaveFlush::onApplicationFocus(bool focused) {
    if (!focused) f::HandSave();
}

void PendingSaveFlush::onApplicationQuit() {
    f::HandSave();
}

}  // namespace game
