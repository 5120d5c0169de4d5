/*
 * Turns a room's settings into a snapPlay request on the active BGM_Manager. The manager decides
 * by priority whether it takes effect, and an empty music name asks it to stop.
 */
#include "game/audio/music/room_music.h"

#include "engine/audio/audio_source.h"
#include "game/audio/effects/a_sound.h"
#include "game/audio/music/bgm_manager.h"

namespace game {

namespace {
hm::audio::ClipRef clipOf(const RoomMusic* room) {
    ASound* player = room ? room->bgm.get() : nullptr;
    hm::audio::AudioSource* source = player ? player->getComponent<hm::audio::AudioSource>() : nullptr;
    return source ? source->clip() : nullptr;
}
}  // namespace

std::string RoomMusic::musicName() const {
    hm::audio::ClipRef clip = clipOf(this);
    return clip ? clip->name : bgmName;
}

void tryPlayBgm(const RoomMusic* room) {
    if (!room || room->keepPreviosBGM) return;
    if (BGM_Manager* manager = BGM_Manager::active())
        manager->snapPlay(room->musicName(), RoomMusic::kPriority);
}

void enterRoomMusic(const RoomMusic* from, const RoomMusic* to) {
    // Two rooms sharing only a bgmName do go on to tryPlayBgm; snapPlay then leaves that music
    // alone if it is audible.
    if (from && to && from->bgm && to->bgm && clipOf(from) == clipOf(to)) return;
    tryPlayBgm(to);
}

}  // namespace game
