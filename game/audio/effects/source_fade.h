#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Fades one audio source to silence at one volume unit per second of game time, whatever else sets its
// volume each frame (a positional sound, the music box): the fade is kept apart and taken off the
// volume after everyone's frame step; at 0 the source stops and the fade removes itself.
class SourceFade : public hm::Behaviour {
    HM_TYPE(SourceFade)

    hm::Handle<hm::audio::AudioSource> source;

    // Starts (or restarts) a fade of `target`, which lives on this fade's object. Answers the volume
    // the fade starts from.
    static float start(hm::audio::AudioSource& target);

    void lateUpdate() override;

  private:
    float faded_ = 0;
    float applied_ = -1;  // what the fade last wrote; anything else was written by someone else
    float base_ = 0;
};

}  // namespace game
