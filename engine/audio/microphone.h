#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

struct ALCdevice_struct;

namespace hm::audio {

// Records mono sound from the default capture device, for the developer voice mode. The device keeps
// up to the whole length asked for, so nothing needs to be collected while recording.
class Microphone {
  public:
    Microphone() = default;
    ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    // False, with a log line, when there is no capture device. A running recording is dropped first.
    bool start(double maxSeconds = 30, int sampleRate = 48000);
    bool recording() const { return device_ != nullptr; }
    // Ends the recording and answers what was heard, named `name`; none when nothing was recording.
    std::shared_ptr<AudioClip> stop(const std::string& name);

  private:
    void close();

    ALCdevice_struct* device_ = nullptr;
    int rate_ = 0;
    int maxFrames_ = 0;
};

}  // namespace hm::audio
