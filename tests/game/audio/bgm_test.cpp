/*
 * Runs the background music through its volume ramps in simulated time and checks state, volume
 * and clip on the way. Play uses one music object: a clip asked for while another sounds waits in
 * NewSound until the volume has reached zero, while StrongPlay swaps at once. Tests read the ramp
 * from nowState or the AudioControl, and the sound from the AudioSource beside it.
 */
#include "game/audio/BGM.h"

#include "engine/core/world.h"
#include "tests/game/audio/audio_world.h"

namespace game {
namespace {

using Music = test::AudioWorld;
using State = AudioControl::State;

// Needs a Play that succeeded beforehand, since the music object does not exist until then.
hm::audio::AudioSource& musicSource() {
    return *BGM::BGMObject()->getComponent<hm::audio::AudioSource>();
}

TEST_F(Music, RampsUpFromSilenceToItsTargetAndStays) {
    world.createObject("Ears").addComponent<hm::audio::AudioListener>();
    EXPECT_EQ(BGM::nowState(), State::StayDown) << "no music yet";
    AudioControl* control = BGM::Play("audio/tone");
    ASSERT_NE(control, nullptr);
    // At 0.5 per second the climb to 0.25 takes half a second: halfway after 0.25 s, finished
    // before 0.75 s.
    control->TargetMax = 0.25f;
    hm::audio::AudioSource& source = musicSource();
    EXPECT_TRUE(source.loop());
    EXPECT_EQ(source.mixerGroup(), "Music");
    EXPECT_EQ(source.gameObject().parent(), nullptr) << "not under a listener that a scene change removes";
    EXPECT_TRUE(source.gameObject().survivesSceneChanges());
    EXPECT_EQ(source.volume(), 0.0f);
    play(0.25);
    EXPECT_NEAR(source.volume(), 0.125f, 0.01f);  // 0.5 per second
    EXPECT_EQ(BGM::nowState(), State::Uping);
    play(0.5);
    EXPECT_EQ(BGM::nowState(), State::StayUp);
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    // By now 2.25 s have been played of a clip one second long, so only a loop can still be
    // sounding.
    play(1.5);
    EXPECT_TRUE(source.isPlaying()) << "the music loops";
    EXPECT_FALSE(BGM::IsAlready());
}

TEST_F(Music, ANewClipStartsOnlyAtTheBottomOfTheRampDown) {
    BGM::Play("audio/tone")->TargetMax = 0.5f;
    play(1.2);
    ASSERT_EQ(BGM::nowState(), State::StayUp);
    hm::audio::AudioSource& source = musicSource();

    AudioControl* control = BGM::Play("audio/two-steps");
    EXPECT_EQ(control->NowState, State::Downing);
    float last = source.volume();
    bool swapped = false;
    // The ramp down from 0.5 takes a second, and 120 frames allow two. `last` is written only
    // while the old clip is in place, so after the loop it holds the final volume that clip was
    // heard at.
    for (int frame = 0; frame < 120 && !swapped; ++frame) {
        play(1.0 / 60);
        swapped = source.clip()->name == "two-steps";
        if (!swapped) {
            EXPECT_LE(source.volume(), last) << "the old clip only goes down";
            last = source.volume();
        }
    }
    ASSERT_TRUE(swapped);
    EXPECT_EQ(last, 0.0f) << "the old clip had reached silence before the swap";
    EXPECT_EQ(control->NowState, State::Uping);
    EXPECT_EQ(control->NewSound, nullptr);
    EXPECT_TRUE(source.isPlaying());
    play(1.2);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    EXPECT_EQ(BGM::BGMObject(), &source.gameObject()) << "one music object throughout";
}

TEST_F(Music, StrongPlaySwapsAtOnceAndDropsAWaitingSwap) {
    BGM::Play("audio/tone");
    play(2.5);
    BGM::Play("audio/blip");  // ramping down towards blip
    // In 0.2 s the volume falls by only about 0.1, so blip is still waiting when StrongPlay comes.
    play(0.2);
    AudioControl* control = BGM::StrongPlay("audio/two-steps");
    ASSERT_NE(control, nullptr);
    hm::audio::AudioSource& source = musicSource();
    EXPECT_EQ(source.clip()->name, "two-steps");
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    EXPECT_EQ(control->NewSound, nullptr);
    // Long enough for a leftover swap to ramp down and bring blip in, had it not been dropped.
    play(3.0);
    EXPECT_EQ(source.clip()->name, "two-steps");
    EXPECT_EQ(control->NowState, State::StayUp);
}

TEST_F(Music, RampsGoOnWhileTheGameClockIsStopped) {
    gameClock().setPlaying(false);
    BGM::Play("audio/tone");
    play(0.5);
    EXPECT_NEAR(musicSource().volume(), 0.25f, 0.01f);
}

TEST_F(Music, NamesThatGiveNoClipLeaveTheMusicAlone) {
    BGM::Play("audio/tone");
    play(2.5);
    EXPECT_EQ(BGM::Play(""), nullptr);
    EXPECT_EQ(BGM::Play("audio/no-such-music"), nullptr);
    EXPECT_EQ(BGM::StrongPlay("audio/no-such-music"), nullptr);
    EXPECT_TRUE(logged("找不到音訊[audio/no-such-music]"));
    // A refused name that had still begun a ramp down would show in the state here.
    play(0.5);
    EXPECT_EQ(BGM::nowState(), State::StayUp);
    EXPECT_EQ(musicSource().clip()->name, "tone");
}

TEST_F(Music, FadeOutGoesToSilenceWithNothingToFollow) {
    BGM::Play("audio/tone");
    play(2.5);
    BGM::FadeOut();
    EXPECT_EQ(BGM::nowState(), State::Downing);
    // With no clip waiting, the ramp stops at the bottom and the old clip stays on the source.
    play(2.5);
    EXPECT_EQ(BGM::nowState(), State::StayDown);
    EXPECT_EQ(musicSource().volume(), 0.0f);
    EXPECT_EQ(musicSource().clip()->name, "tone");
}

TEST_F(Music, AControlThatOutlivesItsClipRemovesItsObject) {
    hm::GameObject& object = world.createObject("jingle");
    auto* source = object.addComponent<hm::audio::AudioSource>();
    // Keeps the source from starting by itself, so the stage before its first play can be checked.
    source->setPlayOnAwake(false);
    source->setClip(clip("audio/blip.wav"));
    object.addComponent<AudioControl>()->OverThanDestroy = true;
    // The handle turns false once the object is destroyed, where a plain pointer would dangle.
    hm::Handle<hm::GameObject> handle = object.handle();
    play(0.2);
    EXPECT_TRUE(handle) << "a source not started yet has not ended";
    source->play();
    // blip lasts 0.5 s: the object is still there at 0.4 s and gone by 0.6 s.
    play(0.4);
    EXPECT_TRUE(handle);
    play(0.2);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace game
