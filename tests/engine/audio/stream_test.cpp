#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/wav_file.h"
#include "tests/engine/audio/loopback.h"

namespace hm::audio {
namespace {

// Ten seconds of a mono signal whose every sample differs (a slow sweep), so any chunk out of place,
// repeated or dropped shows in the mix.
AudioClip sweep(double seconds) {
    AudioClip clip;
    clip.path = "sweep.wav";
    clip.name = "sweep";
    clip.channels = 1;
    clip.sampleRate = AudioSystem::kLoopbackRate;
    auto n = static_cast<size_t>(seconds * clip.sampleRate);
    clip.samples.resize(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        phase += 2 * 3.14159265358979 * (200.0 + 600.0 * double(i) / double(n)) / clip.sampleRate;
        clip.samples[i] = static_cast<int16_t>(std::lround(12000 * std::sin(phase)));
    }
    return clip;
}

// The same sound, played once from memory whole and once streamed from its encoded bytes.
struct Twin {
    ClipRef whole, streamed;
};
Twin twin(double seconds) {
    AudioClip clip = sweep(seconds);
    std::string wav = encodeWav(clip);
    auto streamed = decodeClip("sweep.wav", std::vector<uint8_t>(wav.begin(), wav.end()));
    return {std::make_shared<AudioClip>(clip), streamed};
}

// Deterministic, as headless runs are: the mix waits for chunks that are late.
class Streaming : public testing::Loopback {
  protected:
    Streaming() { world.setDeterministic(true); }

    AudioSource& sourceOf(ClipRef clip) {
        GameObject& object = world.createObject("voice");
        auto* s = object.addComponent<AudioSource>();
        s->setPlayOnAwake(false);
        s->setClip(std::move(clip));
        return *s;
    }
};

TEST_F(Streaming, LongClipsKeepOnlyTheirHeadDecodedAndShortOnesDecodeWhole) {
    Twin longOne = twin(10.0);
    ASSERT_TRUE(longOne.streamed);
    EXPECT_TRUE(longOne.streamed->streamed());
    EXPECT_EQ(longOne.streamed->frames(), longOne.whole->frames());
    EXPECT_DOUBLE_EQ(longOne.streamed->length(), 10.0);
    EXPECT_EQ(longOne.streamed->headFrames(), AudioSystem::kLoopbackRate);  // one second
    Twin shortOne = twin(3.0);
    EXPECT_FALSE(shortOne.streamed->streamed());
    EXPECT_EQ(shortOne.streamed->samples, shortOne.whole->samples);
}

// Played from the start, from past the head, looping over the end, and moved while playing: the
// streamed voice must render exactly what the whole clip renders.
TEST_F(Streaming, StreamedVoicesSoundExactlyLikeTheWholeClip) {
    struct Case {
        const char* name;
        double startAt;   // set while stopped
        bool loop;
        double jumpTo;    // set while playing after one second, or < 0
        double seconds;   // played
    };
    const Case cases[] = {
        {"from the start", 0, false, -1, 11.0},
        {"from past the head", 4.5, false, -1, 6.5},
        {"looping over the end", 8.0, true, -1, 5.0},
        {"moved while playing", 0, false, 7.25, 4.0},
    };
    Twin clips = twin(10.0);
    play(0.1);  // the mix's clock starts at the first frame
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> mixes[2];
        for (int streamed = 0; streamed < 2; ++streamed) {
            AudioSource& voice = sourceOf(streamed ? clips.streamed : clips.whole);
            voice.setLoop(c.loop);
            voice.setTime(c.startAt);
            audio.clearCaptured();
            voice.play();
            play(1.0);
            if (c.jumpTo >= 0) voice.setTime(c.jumpTo);
            double t = voice.time();
            EXPECT_NEAR(t, c.jumpTo >= 0 ? c.jumpTo : std::fmod(c.startAt + 1.0, 10.0), 0.02);
            play(c.seconds - 1.0);
            mixes[streamed] = audio.captured();
            EXPECT_EQ(voice.isPlaying(), c.loop) << (streamed ? "streamed" : "whole");
            voice.stop();
            world.destroy(&voice.gameObject());
            play(0.1);
        }
        ASSERT_EQ(mixes[0].size(), mixes[1].size());
        size_t differing = 0;
        // OpenAL fades a voice in over its first mix when it starts inside a buffer; a stream started past
        // its head starts at the beginning of a chunk instead. Everything after that first frame matches.
        size_t from = c.startAt >= 1.0 ? static_cast<size_t>(AudioSystem::kLoopbackRate / 60) * 2 : 0;
        for (size_t i = from; i < mixes[0].size(); ++i) differing += std::fabs(mixes[0][i] - mixes[1][i]) > 1e-6f;
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(Streaming, AStreamThatEndsStopsAndReadsZeroAndCanPlayAgain) {
    Twin clips = twin(9.0);
    AudioSource& voice = sourceOf(clips.streamed);
    voice.setTime(8.5);
    voice.play();
    play(0.2);
    EXPECT_TRUE(voice.isPlaying());
    play(0.6);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.time(), 0.0);
    voice.play();
    play(0.5);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.5, 0.02);
}

}  // namespace
}  // namespace hm::audio
