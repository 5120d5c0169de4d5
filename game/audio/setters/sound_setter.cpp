/*
 * Asks the cross-scene system for a sound on every enable, passing the object's name and `volume`;
 * without a system, nothing happens.
 */
#include "game/audio/setters/sound_setter.h"

#include "game/scenes/cross_scene_system.h"

namespace game {

HM_REGISTER(SoundSetter, "SoundSetter")

void SoundSetter::reflect(hm::TypeBuilder<SoundSetter>& t) {
    t.field("volume", &SoundSetter::volume);
}

void SoundSetter::onEnable() {
    if (CrossSceneSystem* system = CrossSceneSystem::The()) system->PlaySound(name(), volume);
}

}  // namespace game
