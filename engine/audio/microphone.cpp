/*
 * Captures 16-bit mono sound through OpenAL and turns it into an AudioClip. start() opens a device
 * with room for the whole recording; stop() copies out what it holds and then closes it. A
 * non-null device_ is what marks a recording as running.
 */
#include "engine/audio/microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace hm::audio {

Microphone::~Microphone() {
    close();
}

void Microphone::close() {
    if (!device_) return;
    alcCaptureStop(device_);
    alcCaptureCloseDevice(device_);
    device_ = nullptr;
}

bool Microphone::start(double maxSeconds, int sampleRate) {
    close();
    rate_ = sampleRate;
    // A negative length counts as 0 and a partial frame rounds up: 0.5001 s at 48000 is 24004.8,
    // so 24005 frames.
    maxFrames_ = static_cast<int>(std::ceil(std::max(maxSeconds, 0.0) * sampleRate));
    device_ = alcCaptureOpenDevice(nullptr, static_cast<ALCuint>(sampleRate), AL_FORMAT_MONO16,
                                   std::max(maxFrames_, 1));
    if (!device_) {
        log::warning("No microphone; nothing is recorded");
        return false;
    }
    alcCaptureStart(device_);
    return true;
}

std::shared_ptr<AudioClip> Microphone::stop(const std::string& name) {
    if (!device_) return nullptr;
    ALCint available = 0;
    alcGetIntegerv(device_, ALC_CAPTURE_SAMPLES, 1, &available);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = 1;
    clip->sampleRate = rate_;
    // One channel, so frames and samples are the same count. The device may hold more than was
    // asked for; the clip never does.
    clip->samples.resize(static_cast<size_t>(std::clamp(available, 0, maxFrames_)));
    if (!clip->samples.empty()) {
        alcCaptureSamples(device_, clip->samples.data(), static_cast<ALCsizei>(clip->samples.size()));
    }
    close();
    return clip;
}

}  // namespace hm::audio
