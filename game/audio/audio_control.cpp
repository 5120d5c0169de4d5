#include "game/audio/audio_control.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/foundation/base/t.h"

namespace game {

HM_REGISTER(AudioControl, "AudioControl")

void AudioControl::reflect(hm::TypeBuilder<AudioControl>& t) {
    t.field("ChangeVolumePerSecond", &AudioControl::ChangeVolumePerSecond);
    t.field("NowState", &AudioControl::NowState);
    t.field("OverThanDestroy", &AudioControl::OverThanDestroy);
    t.field("TargetMax", &AudioControl::TargetMax);
    t.field("TargetMin", &AudioControl::TargetMin);
}

void AudioControl::update() {
    auto* source = getComponent<hm::audio::AudioSource>();
    if (!source) return;
    bool sounding = source->isPlaying() || source->isPaused();
    // A clip that ends by itself reads time 0 again, so its end shows as a source that was sounding and
    // has stopped; a source not started yet has not ended.
    bool ended =
        source->clip() && (source->time() >= source->clip()->length() || (heardPlaying_ && !sounding));
    heardPlaying_ = heardPlaying_ || sounding;
    if (OverThanDestroy && ended) {
        world().destroy(&gameObject());
        return;
    }
    float delta = t::delta();
    float volume = source->volume();
    switch (NowState) {
        case State::Uping:
            volume += delta * ChangeVolumePerSecond;
            if (volume >= TargetMax) NowState = State::StayUp;
            break;
        case State::StayUp:
            volume = TargetMax;
            break;
        case State::Downing:
            volume -= delta * ChangeVolumePerSecond;
            if (volume <= TargetMin) NowState = State::StayDown;
            break;
        case State::StayDown:
            volume = TargetMin;
            if (NewSound) {
                NowState = State::Uping;
                source->setClip(std::move(NewSound));
                NewSound = nullptr;
                source->play();
            }
            break;
    }
    // max before min: a TargetMin above TargetMax must not trip std::clamp's precondition.
    source->setVolume(std::max(TargetMin, std::min(volume, TargetMax)));
}

}  // namespace game
