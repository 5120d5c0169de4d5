#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The music box: one source carried across scene changes that always plays the top record of a stack
// that SetBackgroundMusic behaviours fill while they are enabled. Records are sorted by ascending
// priority (the newest last among equals); the last one plays.
class BackgroundMusicManager : public hm::Behaviour {
    HM_TYPE(BackgroundMusicManager)

    struct BackgroundMusic {
        hm::audio::ClipRef aAudioClip;
        int Priority = 0;
        float volume = 1;
        uint64_t setter = 0;  // the SetBackgroundMusic that holds this record
    };

    static inline hm::Handle<BackgroundMusicManager> Instance;

    hm::Handle<hm::audio::AudioSource> AS;
    std::vector<BackgroundMusic> BackgroundMusicList;
    hm::audio::ClipRef LastPlay;  // the last clip started outside a scene turn

    // Replaces the setter's earlier record, if any, and plays the top record.
    void AddNewBackgroundMusic(const BackgroundMusic& record);
    // Removes the setter's record; the last one gone leaves its clip playing.
    void RemoveBackgroundMusic(const BackgroundMusic& record);
    void HandleMusic();
    // The source's clip name, or "none".
    std::string BGMName() const;

    void awake() override;
    void update() override;
    void onDestroy() override;
};

// Puts its music on the music box while it is enabled.
class SetBackgroundMusic : public hm::Behaviour {
    HM_TYPE(SetBackgroundMusic)
    static void reflect(hm::TypeBuilder<SetBackgroundMusic>& t);

    static inline hm::Handle<hm::GameObject> MusicBoxInstance;

    hm::audio::ClipRef BackgroundMusic;
    int Priority = 0;
    float volume = 1;
    BackgroundMusicManager::BackgroundMusic Music;

    // A new music box: an object kept across scene loads with a looping source in the "Music" group, a
    // PositionSetOnAudioListener and a BackgroundMusicManager.
    static BackgroundMusicManager* CreateBackgroundMusicManager();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
