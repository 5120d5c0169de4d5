/*
 * Plays fixture sounds into the loopback device and measures the captured samples. Sound advances
 * only through play(), which ticks the world in frames of 1/60 s, and now() is the length of the
 * capture so far. A test therefore notes t = now(), plays a stretch and takes peak(t, now()) over
 * just that stretch. The capture is not cleared within a test, so fixed times such as 0.52 count
 * from the test's first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/audio/loopback.h"

namespace hm::audio {
namespace {

using Playback = testing::Loopback;

// A centred mono tone reaches each stereo channel through the panner at a fixed factor; gains are
// measured against the same tone at full volume.
constexpr double kWindow = 0.2;

TEST_F(Playback, GainsMultiplyIntoTheRenderedAmplitude) {
    struct Case {
        float volume, master, musicGroup, masterGroup, expected;
    };
    // The expected factor is the product of the four gains, with the source volume clamped to 1
    // first: 0.5 * 0.5 * 0.5 * 1 = 0.125, and 2.0 counts as 1. The source is in "Music", yet the
    // "Master" group's gain applies to it as well.
    const Case cases[] = {
        {0.5f, 1, 1, 1, 0.5f},         {1, 0.5f, 1, 1, 0.5f}, {1, 1, 0.5f, 1, 0.5f}, {1, 1, 1, 0.25f, 0.25f},
        {0.5f, 0.5f, 0.5f, 1, 0.125f}, {2.0f, 1, 1, 1, 1.0f}, {1, 0, 1, 1, 0.0f},
    };
    AudioSource& tone = source("audio/tone.wav");
    tone.setLoop(true);
    tone.setMixerGroup("Music");
    tone.play();
    // Lets the tone settle before the reference window is measured.
    play(0.3);
    double t = now();
    play(kWindow);
    float full = peak(t, now());
    // The ratios below divide by this peak, so a silent reference must end the test here.
    ASSERT_GT(full, 0.2f);
    EXPECT_NEAR(peak(t, now(), 1), full, 1e-4);

    for (const Case& c : cases) {
        tone.setVolume(c.volume);
        audio.setMasterVolume(c.master);
        audio.setGroupGain("Music", c.musicGroup);
        audio.setGroupGain("Master", c.masterGroup);
        play(0.1);  // gain changes glide over a few milliseconds
        // Taken after the glide, so the window holds only the new gain.
        t = now();
        play(kWindow);
        EXPECT_NEAR(peak(t, now()) / full, c.expected, 0.01)
            << "volume " << c.volume << " master " << c.master << " groups " << c.musicGroup << "/"
            << c.masterGroup;
    }
    EXPECT_EQ(tone.volume(), 1.0f);  // 2 was clamped
}

TEST_F(Playback, PauseIsSilentAndUnpauseResumesWhereItStopped) {
    AudioSource& tone = source("audio/two-steps.wav");
    tone.play();
    play(0.5);
    tone.pause();
    EXPECT_TRUE(tone.isPaused());
    EXPECT_FALSE(tone.isPlaying());
    double pausedAt = tone.time();
    EXPECT_NEAR(pausedAt, 0.5, 0.02);
    double t = now();
    play(1.0);
    // The first 10 ms after the pause are left out; from there on the mix must be exactly zero.
    EXPECT_EQ(peak(t + 0.01, now()), 0.0f);
    EXPECT_DOUBLE_EQ(tone.time(), pausedAt);

    tone.unpause();
    play(0.4);
    EXPECT_TRUE(tone.isPlaying());
    // Resumes at about 0.5 s and plays 0.4 s more, so it reads about 0.9; the second spent paused
    // does not count.
    EXPECT_NEAR(tone.time(), pausedAt + 0.4, 0.02);

    // Unlike pause(), stop() gives up the position, and time() reads 0 again.
    tone.stop();
    EXPECT_FALSE(tone.isPlaying());
    EXPECT_EQ(tone.time(), 0.0);
    t = now();
    play(0.3);
    EXPECT_EQ(peak(t + 0.01, now()), 0.0f);
}

TEST_F(Playback, TimeSetBeforeOrDuringPlayMovesThePlayPosition) {
    AudioSource& steps = source("audio/two-steps.wav");  // quiet first second, loud second
    AudioSource& reference = source("audio/tone.wav");
    reference.play();
    play(0.3);
    float toneAtPeakHalf = peak(0.05, now());
    // Stopped before the other source starts, or both would add up in the measured peaks.
    reference.stop();

    // Set while stopped, the position is kept and the next play() starts from it.
    steps.setTime(1.0);
    EXPECT_DOUBLE_EQ(steps.time(), 1.0);
    double t = now();
    steps.play();
    play(0.3);
    // From its very first samples it plays the loud second (peak 0.4 against the reference's 0.5).
    EXPECT_NEAR(peak(t, t + 0.05) / toneAtPeakHalf, 0.8, 0.02);
    EXPECT_NEAR(steps.time(), 1.3, 0.02);

    // This time the source is playing. 0.25 + 0.3 = 0.55 s stays within the quiet second, whose
    // peak is 0.2 of the reference.
    steps.setTime(0.25);
    t = now();
    play(0.3);
    // Skips the first 20 ms, where the loud part may still be fading out.
    EXPECT_NEAR(peak(t + 0.02, now()) / toneAtPeakHalf, 0.2, 0.02);
    EXPECT_NEAR(steps.time(), 0.55, 0.02);

    // Played to the end it stops and a new play starts from the beginning.
    play(1.6);
    // The position was about 0.55 s, and 1.6 s more passes the end of the 2 s clip.
    EXPECT_FALSE(steps.isPlaying());
    EXPECT_EQ(steps.time(), 0.0);
}

TEST_F(Playback, ALoopingClipWrapsAndAOneShotEnds) {
    AudioSource& looping = source("audio/blip.wav");  // 0.25 s of tone, 0.25 s of silence
    looping.setLoop(true);
    looping.play();
    play(1.2);
    EXPECT_TRUE(looping.isPlaying());
    // A round lasts 0.5 s, so the second has its tone from 0.5 to 0.75 s and its silence from 0.75
    // to 1.0 s. The windows stay about 20 ms inside those edges.
    EXPECT_GT(peak(0.52, 0.73), 0.2f);  // second round
    EXPECT_EQ(peak(0.77, 0.98), 0.0f);  // its silent half
    EXPECT_GT(peak(1.02, 1.1), 0.2f);   // third round
    // After 1.2 s the position is 1.2 modulo 0.5, about 0.2: time() wraps with the loop and does
    // not add up.
    EXPECT_NEAR(looping.time(), std::fmod(now(), 0.5), 0.03);

    looping.stop();
    looping.setLoop(false);
    looping.play();
    double t = now();
    // Twice the length of the clip, so a one-shot has ended well before the last check.
    play(1.0);
    EXPECT_GT(peak(t, t + 0.2), 0.2f);
    EXPECT_EQ(peak(t + 0.27, now()), 0.0f);
    EXPECT_FALSE(looping.isPlaying());
}

TEST_F(Playback, SettingTheSameClipAgainDoesNotRestart) {
    AudioSource& tone = source("audio/tone.wav");
    tone.play();
    play(0.4);
    // Assigning the clip a source already has must leave its playback alone; a different clip, as
    // below, stops it and resets the time.
    tone.setClip(clip("audio/tone.wav"));  // the cache answers the same clip
    EXPECT_TRUE(tone.isPlaying());
    EXPECT_NEAR(tone.time(), 0.4, 0.02);

    tone.setClip(clip("audio/blip.wav"));
    EXPECT_FALSE(tone.isPlaying());
    EXPECT_EQ(tone.time(), 0.0);
}

TEST_F(Playback, ClipsKnowTheirNameLengthAndChannels) {
    ClipRef wav = clip("audio/tone.wav");
    ClipRef ogg = clip("audio/stereo-left.ogg");
    ASSERT_TRUE(wav && ogg);
    EXPECT_EQ(wav->name, "tone");
    EXPECT_DOUBLE_EQ(wav->length(), 1.0);
    EXPECT_EQ(ogg->name, "stereo-left");
    EXPECT_DOUBLE_EQ(ogg->length(), 1.5);
    EXPECT_EQ(ogg->channels, 2);

    // Stereo clips go straight to their channels.
    AudioSource& stereo = source("audio/stereo-left.ogg");
    stereo.play();
    play(0.5);
    // The file has sound on the left only, so any leak to the right channel would show that the
    // clip was mixed or panned.
    EXPECT_NEAR(peak(0.05, 0.45, 0), 0.3f, 0.02);
    EXPECT_LT(peak(0.05, 0.45, 1), 0.001f);
}

TEST_F(Playback, MissingOrBrokenFilesGiveNoClipAndALogLine) {
    // The paths are a file that does not exist, one that cannot be decoded and one that leaves the
    // asset root.
    for (const char* path : {"audio/absent.wav", "audio/broken.wav", "../outside.wav"}) {
        std::vector<std::string> lines;
        // The sink holds a reference to this round's lines, so it has to be removed before they go
        // out of scope.
        int sink = log::addSink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
        EXPECT_EQ(clip(path), nullptr) << path;
        log::removeSink(sink);
        EXPECT_FALSE(lines.empty()) << path;
    }
    AudioSource& nothing = source("audio/absent.wav");
    // The source has no clip; play() must accept that and leave it not playing.
    nothing.play();
    play(0.1);
    EXPECT_FALSE(nothing.isPlaying());
}

TEST_F(Playback, SixtyFourVoicesMixTogether) {
    AudioSource& reference = source("audio/tone.wav");
    reference.play();
    play(0.3);
    float single = peak(0.05, now());
    reference.stop();

    std::vector<AudioSource*> voices;
    for (int i = 0; i < 64; ++i) {
        AudioSource& v = source("audio/tone.wav");
        v.setVolume(1.0f / 64);
        voices.push_back(&v);
    }
    // All voices are started with no tick between them. A frame in between would shift their
    // phases, and the peaks would no longer add up to 1.
    for (AudioSource* v : voices) v->play();
    double t = now();
    play(0.3);
    for (AudioSource* v : voices) EXPECT_TRUE(v->isPlaying());
    // In phase, 64 voices at 1/64 add up to one voice at full volume.
    EXPECT_NEAR(peak(t + 0.02, now()) / single, 1.0, 0.01);
}

TEST_F(Playback, WhenVoicesRunOutASourceWaitsForAFreeOne) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 300; ++i) {
        AudioSource& s = source("audio/tone.wav");
        s.play();
        sources.push_back(&s);
    }
    auto playing =
        std::count_if(sources.begin(), sources.end(), [](AudioSource* s) { return s->isPlaying(); });
    // The number of voices is left open: at least the 64 of the mixing test, but fewer than the
    // 300 asked for, so that some source must go without.
    ASSERT_GE(playing, 64);
    ASSERT_LT(playing, 300);
    AudioSource* waiting = sources.back();
    EXPECT_FALSE(waiting->isPlaying());

    // Destroying a source that holds a voice gives the voice back, and after a few frames another
    // source's play() can take it.
    world.destroy(&sources.front()->gameObject());
    play(0.1);
    waiting->play();
    EXPECT_TRUE(waiting->isPlaying());
}

TEST_F(Playback, ResumeAllResumesOnlyWhatPauseAllPaused) {
    AudioSource& playing = source("audio/tone.wav");
    AudioSource& paused = source("audio/tone.wav");
    AudioSource& stopped = source("audio/tone.wav");
    AudioSource& playedDuringPause = source("audio/blip.wav");
    playing.setLoop(true);
    playing.play();
    paused.play();
    // Paused by its own call before pauseAll(), so resumeAll() must leave it paused.
    paused.pause();
    play(0.2);

    audio.pauseAll();
    EXPECT_TRUE(playing.isPaused());
    double t = now();
    play(0.3);
    EXPECT_EQ(peak(t + 0.01, now()), 0.0f);
    // Started after pauseAll(), it plays at once, and resumeAll() must not disturb it.
    playedDuringPause.play();  // a menu sound while everything else waits
    play(0.1);

    audio.resumeAll();
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_TRUE(paused.isPaused());
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_TRUE(playedDuringPause.isPlaying());
    // It was heard for 0.2 s before the pause; the 0.3 + 0.1 s that passed during it do not move
    // its position.
    EXPECT_NEAR(playing.time(), 0.2, 0.02);
}

}  // namespace
}  // namespace hm::audio
