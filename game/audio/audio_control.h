#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace game {

// Ramps the volume of its object's audio source between TargetMin and TargetMax on the interface
// clock, so music keeps fading while the game clock is stopped. A clip waiting in NewSound starts at
// the bottom of a ramp, so the old music never cuts into the new.
class AudioControl : public hm::Behaviour {
    HM_TYPE(AudioControl)
    static void reflect(hm::TypeBuilder<AudioControl>& t);

    enum class State { Uping = 0, StayUp = 1, Downing = 2, StayDown = 3 };

    float ChangeVolumePerSecond = 0.5f;
    hm::audio::ClipRef NewSound;
    State NowState = State::Uping;
    bool OverThanDestroy = false;
    float TargetMax = 1;
    float TargetMin = 0;

    void update() override;

  private:
    bool heardPlaying_ = false;
};

}  // namespace game
