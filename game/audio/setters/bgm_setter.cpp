/*
 * Asks the cross-scene system for music on every enable, passing the object's name and `volume`;
 * without a system, nothing happens.
 */
#include "game/audio/setters/bgm_setter.h"

#include "game/scenes/cross_scene_system.h"

namespace game {

HM_REGISTER(BGMSetter, "BGMSetter")

void BGMSetter::reflect(hm::TypeBuilder<BGMSetter>& t) {
    t.field("volume", &BGMSetter::volume);
}

void BGMSetter::onEnable() {
    if (CrossSceneSystem* system = CrossSceneSystem::The()) system->PlayBGM(name(), volume);
}

}  // namespace game
