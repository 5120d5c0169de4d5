/*
 * Sends one music request to the active BGM_Manager at start and another at destruction, with
 * type_ choosing between snapPlay and the fades. No state is kept in between: the second request
 * goes by the fields as they stand then.
 */
#include "game/audio/music/morvane_bgm_setter.h"

#include "engine/core/scene.h"
#include "game/audio/music/bgm_manager.h"

namespace game {

HM_REGISTER(MorvaneBGMSetter, "MorvaneBGMSetter")

void MorvaneBGMSetter::reflect(hm::TypeBuilder<MorvaneBGMSetter>& t) {
    t.field("clip", &MorvaneBGMSetter::clip)
        .field("disableNextClip", &MorvaneBGMSetter::disableNextClip)
        .field("priority", &MorvaneBGMSetter::priority)
        .field("type", &MorvaneBGMSetter::type_)
        .field("fadeInTime", &MorvaneBGMSetter::fadeInTime)
        .field("fadeOutTime", &MorvaneBGMSetter::fadeOutTime);
}

void MorvaneBGMSetter::start() {
    BGM_Manager* manager = BGM_Manager::active();
    if (!manager) return;
    std::string name = clip ? clip->name : "";
    if (isFade()) {
        // `priority` plays no part here: a cross-fade replaces the music without comparing
        // priorities.
        manager->fadeBGM_change(name, fadeInTime);
    } else {
        manager->snapPlay(name, priority);
    }
}

void MorvaneBGMSetter::onDestroy() {
    // A scene being unloaded takes its music with it: nothing to undo then.
    hm::Scene* scene = gameObject().scene();
    if (!scene || !scene->alive()) return;
    BGM_Manager* manager = BGM_Manager::active();
    if (!manager || !manager->alive()) return;
    if (!isFade()) {
        // The empty name stops music only if the priority test lets it: with priority 0, room
        // music at 1 plays on.
        manager->snapPlay("", priority);
    } else if (disableNextClip) {
        manager->fadeBGM_change(disableNextClip->name, fadeOutTime);
    } else {
        manager->volumeDownNowBGM(nullptr, 1.0f / fadeInTime);
    }
}

}  // namespace game
