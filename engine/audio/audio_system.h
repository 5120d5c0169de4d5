#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine_system.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace hm::audio {

class AudioSource;
class StreamThread;

// Where the mix goes. Loopback renders into memory at a known rate, as many samples per frame as the
// engine clock advanced, so tests hear exactly what a player would without a sound card.
enum class Output { Device, Loopback };

// The engine's audio on OpenAL Soft: the device, the mixer groups, the master volume, and the voices
// of every AudioSource. Add one to a world with world.addSystem<AudioSystem>(...).
class AudioSystem final : public EngineSystem {
  public:
    // The mixer groups every build has; "Music", "SFX" and "Voice" feed "Master".
    static constexpr const char* kGroups[] = {"Master", "Music", "SFX", "Voice"};
    static constexpr int kLoopbackRate = 48000;

    // Device: the default output device; where there is none, a silent loopback that still advances
    // play positions with the engine clock. Loopback: renders stereo float samples into memory.
    explicit AudioSystem(Output output = Output::Device, int loopbackRate = kLoopbackRate);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of the current world, or none.
    static AudioSystem* current();

    bool usable() const { return context_ != nullptr; }
    // True when no sound reaches a speaker (loopback by request, or no device found).
    bool silent() const { return loopback_; }
    int sampleRate() const { return rate_; }

    // The listener's volume, 0..1: scales everything.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Linear gains (0..1) by group name. An unknown name is logged and ignored.
    bool setGroupGain(std::string_view group, float gain);
    float groupGain(std::string_view group) const;
    bool hasGroup(std::string_view group) const;

    // Pauses every playing source; resumeAll resumes exactly those (not what was already paused or
    // stopped). A source played, stopped, paused or unpaused in between is left as it is.
    void pauseAll();
    void resumeAll();

    // The loopback mix: interleaved stereo floats, everything rendered since the last clear. Capture is on
    // for Output::Loopback and off for the silent fallback.
    const std::vector<float>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }
    void setCapture(bool on) { capture_ = on; }
    // Mixes `frames` sample frames now (loopback only). The frame loop calls it with the clock's advance.
    void render(int64_t frames);
    int64_t renderedFrames() const { return rendered_; }

    void endFrame(World& world) override;

    // For AudioSource.
    unsigned bufferFor(const ClipRef& clip);
    float gainOf(std::string_view group) const;
    void add(AudioSource& source);
    void remove(AudioSource& source);
    void makeCurrent() const;
    bool directChannels() const { return directChannels_; }
    // The thread that decodes streamed clips ahead, started with the first stream.
    StreamThread& streams();

  private:
    void openLoopback();
    void refreshGains();

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    bool capture_ = false;
    bool directChannels_ = false;
    int rate_ = kLoopbackRate;
    int64_t rendered_ = 0;
    bool clockStarted_ = false;
    double clockStart_ = 0;
    std::vector<float> captured_;
    std::vector<float> scratch_;
    float masterVolume_ = 1;
    std::map<std::string, float, std::less<>> groups_;
    std::vector<AudioSource*> sources_;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name = 0;
    };
    std::map<const AudioClip*, Buffer> buffers_;
    std::unique_ptr<StreamThread> streams_;
};

}  // namespace hm::audio
