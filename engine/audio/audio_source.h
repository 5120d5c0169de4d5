#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/type_registry.h"

namespace hm::audio {

class AudioSystem;
class StreamVoice;

// A sound player on a scene object. Scene fields: "clip" (resource path), "volume" (0..1), "loop",
// "playOnAwake", "mixerGroup" ("Master", "Music", "SFX", "Voice"; empty is "Master"). Every setting
// works before the source is awake and without an audio system; it then makes no sound.
class AudioSource final : public Behaviour {
    HM_TYPE(AudioSource)
    static void reflect(TypeBuilder<AudioSource>& t);

    // Setting the clip it already has changes nothing; another clip stops the source first.
    void setClip(ClipRef clip);
    const ClipRef& clip() const { return clip_; }

    // Stored clamped to 0..1.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    void setMixerGroup(std::string group);
    const std::string& mixerGroup() const { return mixerGroup_; }

    // The play position in seconds. Set while stopped, it is where the next play starts.
    double time() const;
    void setTime(double seconds);

    // From the start, or from the position set while stopped; restarts a playing source.
    void play();
    void pause();
    void unpause();
    // Back to the start.
    void stop();
    bool isPlaying() const;
    bool isPaused() const;

    AudioSource();
    ~AudioSource() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // For AudioSystem.
    void applyGain();
    void pauseForAll();
    void resumeFromAll();
    void releaseVoice();
    // Tops up a streamed clip's queue (every frame end); `wait` in deterministic worlds.
    void feedStream(bool wait);

  private:
    bool ensureVoice();
    void warnIfUnknownGroup();
    int state() const;
    double clampedStart(double seconds) const;

    bool streams() const { return clip_ && clip_->streamed(); }

    ClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    std::string mixerGroup_;

    AudioSystem* system_ = nullptr;
    unsigned voice_ = 0;
    double startAt_ = 0;
    bool pausedByAll_ = false;
    bool warnedNoVoice_ = false;
    std::unique_ptr<StreamVoice> stream_;
};

// Marks the object that hears: game code finds it to place sounds at the listener. Sound in this game
// is not positional on the engine side, so the listener only carries the master volume.
class AudioListener final : public Behaviour {
    HM_TYPE(AudioListener)
    // The master volume of the current world's audio system.
    static void setVolume(float volume);
    static float volume();
};

}  // namespace hm::audio
