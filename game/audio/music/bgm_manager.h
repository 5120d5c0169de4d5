#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/SceneSingleton.h"

namespace game {

// A music entry of a level, named after its clip. In scene files:
// {"audioClip": "audio/music/chase.ogg", "volume": 0.8, "priority": 1, "mixer": "Music"}.
struct aBGM {
    hm::audio::ClipRef audioClip;
    float volume = 1;
    int priority = 0;
    std::string mixer;  // a mixer group name; empty is "Master"

    std::string name() const { return audioClip ? audioClip->name : ""; }
};

// The level's music: named entries played on a main source, with priorities, fades and cross-fades that
// run on game time (they stop while the game clock does). Story commands, rooms (priority 1) and
// MorvaneBGMSetter use it; story music has priority 2, so a room cannot replace it.
class BGM_Manager : public SceneSingleton<BGM_Manager> {
    HM_TYPE(BGM_Manager)
    static void reflect(hm::TypeBuilder<BGM_Manager>& t);

    std::vector<aBGM> BGM_List;
    hm::Handle<hm::audio::AudioSource> audioSource;
    hm::Handle<hm::audio::AudioSource> audioSource2;  // the incoming track of a cross-fade
    // What fades in and cross-fades rise to; kept within 0..1 (sources cannot go louder, and a fade
    // aiming higher would never end).
    float maxVolume = 1;
    // Called once when the next fade or cross-fade completes, then cleared; a fade-in or cross-fade
    // clears it as it starts.
    std::function<void()> onVolumeChangingOverOnce;
    hm::Handle<hm::audio::AudioListener> audioListener;

    // Entry by clip name, filled when the manager awakes; a later entry of the same name wins.
    const std::unordered_map<std::string, aBGM>& getNameToBGM() const { return nameToBGM_; }
    // The entry playing now, or none.
    const aBGM* nowBGM() const { return nowBGM_; }
    // What a request must reach to replace the music playing: the higher of the entry's own priority
    // and the one the music was asked with (a story asks with 2, a room with 1).
    int nowPriority() const { return nowPriority_; }

    // Switches at once. Nothing happens when the same music is audibly playing, or when `priority` is
    // below the playing entry's. An empty name stops the music.
    void snapPlay(const std::string& name, int priority);
    // Plays entry `name` on `source` at the entry's volume through the entry's mixer group. An unknown
    // name logs name + " 不存在" and answers false.
    bool set(hm::audio::AudioSource* source, const std::string& name);
    // Fades the main source out over 1 / speed seconds; stops any other fade.
    void volumeDownNowBGM(std::function<void()> onOver, float speed);
    // Switches to `name` (priority 2) and fades it in to maxVolume over 1 / speed seconds.
    void volumeUpNowBGM(std::function<void()> onOver, const std::string& name, float speed);
    // Fades out, then snapPlay(name, priority) at the entry's volume.
    void volumeDownAndChangeBGM(const std::string& name, int priority, float speed);
    // Cross-fades to `newName` over `duration` seconds; the new music goes on from where the cross-fade
    // brought it. A cross-fade started during another takes over from the volumes reached.
    void fadeBGM_change(const std::string& newName, float duration);
    void setLoop(bool loop);
    void setVolumeAndMaxVlome(float volume);
    // A fade, fade-in or cross-fade is under way (a wait for the fade's end would be answered).
    bool isFading() const;

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    float topVolume() const;
    void finishFade();
    void stopFades();
    void track(hm::RoutineId& slot, hm::RoutineId started);
    bool crossFadeRunning() const;
    void keepLouderOnMain();
    // Stops a cross-fade midway: the louder track stays on the main source, the other is stopped.
    void settleCrossFade();
    hm::Routine fadeDown(std::function<void()> onOver, float speed);
    hm::Routine fadeUp(std::function<void()> onOver, float speed);
    hm::Routine crossFade(std::string newName, float duration);

    std::unordered_map<std::string, aBGM> nameToBGM_;
    const aBGM* nowBGM_ = nullptr;
    int nowPriority_ = 0;
    hm::RoutineId fade_ = 0;
    hm::RoutineId crossFade_ = 0;
};

}  // namespace game

namespace hm {

template <>
struct FieldCodec<game::aBGM> {
    static bool read(const Json& j, game::aBGM& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
