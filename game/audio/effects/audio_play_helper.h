#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Plays an audio source from an animated value: playTrigger rising to 1 plays it from timeToPlay,
// falling to -1 stops it; each edge acts once.
class AudioPlayHelper : public hm::Behaviour {
    HM_TYPE(AudioPlayHelper)
    static void reflect(hm::TypeBuilder<AudioPlayHelper>& t);

    hm::Handle<hm::audio::AudioSource> audioSource;  // its own source when empty
    bool playing = false;
    float timeToPlay = 0;
    float playTrigger = 1;

    void awake() override;
    void update() override;
};

}  // namespace game
