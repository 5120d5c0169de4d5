#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace hm::audio::testing {

// A world on a manual clock with the loopback device, reading sounds from tests/fixtures.
class Loopback : public ::testing::Test {
  protected:
    Loopback() : world(&clock), audio(world.addSystem<AudioSystem>(Output::Loopback)) {
        Assets::setMainRoot(HM_FIXTURES);
    }

    ClipRef clip(const char* path) { return Assets::main().load<AudioClip>(path); }

    AudioSource& source(const char* clipPath, bool playOnAwake = false) {
        GameObject& object = world.createObject(clipPath);
        auto* s = object.addComponent<AudioSource>();
        s->setPlayOnAwake(playOnAwake);
        s->setClip(clip(clipPath));
        return *s;
    }

    // Plays frames of 1/60 s until `seconds` of audio more have been rendered.
    void play(double seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            clock.advance(1.0 / 60);
            world.tick();
        }
    }

    double now() const { return static_cast<double>(audio.captured().size() / 2) / audio.sampleRate(); }

    // The largest left- (0) or right-channel (1) sample between two times of the capture.
    float peak(double from, double to, int channel = 0) const {
        const auto& mix = audio.captured();
        size_t a = static_cast<size_t>(from * audio.sampleRate()) * 2;
        size_t b = std::min(mix.size(), static_cast<size_t>(to * audio.sampleRate()) * 2);
        float best = 0;
        for (size_t i = a + static_cast<size_t>(channel); i < b; i += 2)
            best = std::max(best, std::fabs(mix[i]));
        return best;
    }

    ManualClock clock;
    World world;
    AudioSystem& audio;
};

}  // namespace hm::audio::testing
