/*
 * Copies the listener's position to its object every frame. The listener is held in one static
 * handle shared by all instances and refreshed by start, by a scene-loaded callback registered
 * while enabled, and by update when the handle is empty.
 */
#include "game/audio/music/position_set_on_audio_listener.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace game {

HM_REGISTER(PositionSetOnAudioListener, "PositionSetOnAudioListener")

void PositionSetOnAudioListener::SetAudioListener(hm::audio::AudioListener* listener) {
    if (al_.get() == listener) return;
    al_ = listener;
    hm::log::info("PositionSetOnAudioListener.AL:更換");
}

void PositionSetOnAudioListener::findListener() {
    hm::World* world = hm::World::currentOrNull();
    // A search without result stores null, so update searches again next frame.
    if (world) SetAudioListener(world->findObjectOfType<hm::audio::AudioListener>());
}

void PositionSetOnAudioListener::onEnable() {
    // Without a scene manager the id stays 0, which onDisable takes as nothing to remove.
    if (hm::SceneManager* scenes = hm::SceneManager::main())
        sceneLoadedListener_ = scenes->addSceneLoadedListener([](hm::Scene&) { findListener(); });
}

void PositionSetOnAudioListener::onDisable() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    if (scenes && sceneLoadedListener_) scenes->removeSceneLoadedListener(sceneLoadedListener_);
    sceneLoadedListener_ = 0;
}

void PositionSetOnAudioListener::start() {
    findListener();
}

void PositionSetOnAudioListener::update() {
    hm::audio::AudioListener* listener = al_.get();
    if (!listener) {
        findListener();
        listener = al_.get();
    }
    if (listener) transform().setPosition(listener->transform().position());
}

}  // namespace game
