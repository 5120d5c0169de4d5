/*
 * Turns an animated number into play and stop calls: update() compares playTrigger with 1 and -1,
 * and the playing flag keeps a held value from acting again.
 */
#include "game/audio/effects/audio_play_helper.h"

namespace game {

HM_REGISTER(AudioPlayHelper, "AudioPlayHelper")

void AudioPlayHelper::reflect(hm::TypeBuilder<AudioPlayHelper>& t) {
    t.field("audioSource", &AudioPlayHelper::audioSource)
        .field("playing", &AudioPlayHelper::playing)
        .field("timeToPlay", &AudioPlayHelper::timeToPlay)
        .field("playTrigger", &AudioPlayHelper::playTrigger);
}

void AudioPlayHelper::awake() {
    if (!audioSource) audioSource = getComponent<hm::audio::AudioSource>();
}

void AudioPlayHelper::update() {
    hm::audio::AudioSource* source = audioSource.get();
    if (!source) return;
    // Values strictly between -1 and 1 change nothing, so a fall from 1 to 0 lets the sound play
    // on.
    if (playTrigger >= 1 && !playing) {
        source->setTime(timeToPlay);
        source->play();
        playTrigger = 1;
        playing = true;
    } else if (playTrigger <= -1 && playing) {
        playTrigger = -1;
        source->stop();
        playing = false;
    }
}

}  // namespace game
