#include "game/audio/music/bgm_manager.h"

#include "engine/core/world.h"
#include "game/audio/music/morvane_bgm_setter.h"
#include "tests/game/audio/level_audio.h"

namespace game {
namespace {

using LevelMusic = test::LevelAudio;

// Both tracks' gains as rendered, every quarter second of a two-second cross-fade: the old one falls and
// the new one rises in step, and the new music goes on from the position it reached.
TEST_F(LevelMusic, ACrossFadeMovesBothGainsInStepAndTheNewMusicGoesOn) {
    manager->snapPlay("hum-left", 1);
    play(0.5);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f);
    int completed = 0;
    manager->fadeBGM_change("hum-right", 2.0f);
    manager->onVolumeChangingOverOnce = [&] { ++completed; };
    EXPECT_TRUE(manager->isFading());
    double start = now();
    for (double t : {0.25, 0.5, 1.0, 1.5, 1.75}) {
        SCOPED_TRACE(t);
        play(t - (now() - start));
        EXPECT_NEAR(leftNow(), 1.0f - t / 2, 0.03f);
        EXPECT_NEAR(rightNow(), t / 2, 0.03f);
    }
    play(0.35);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(manager->isFading());
    EXPECT_EQ(manager->nowBGM()->name(), "hum-right");
    EXPECT_EQ(main->clip()->name, "hum-right") << "the main source carries the new music";
    // 2.0 s into a 1.5 s loop when the fade ended, and playing on from there.
    EXPECT_NEAR(main->time(), std::fmod(now() - start, 1.5), 0.05);
    EXPECT_NEAR(rightNow(), 1.0f, 0.02f);
    EXPECT_LT(leftNow(), 0.01f);
    play(1.0);
    EXPECT_NEAR(rightNow(), 1.0f, 0.02f);
    EXPECT_EQ(completed, 1) << "the one-shot callback is called once";
}

// A cross-fade back to the music that is fading out takes over from the volumes reached: no track
// jumps, and it completes.
TEST_F(LevelMusic, ACrossFadeDuringAnotherTakesOverFromTheVolumesReached) {
    manager->snapPlay("hum-left", 1);
    play(0.2);
    manager->fadeBGM_change("hum-right", 2.0f);
    play(1.0);
    float left = leftNow(), right = rightNow();
    EXPECT_NEAR(left, 0.5f, 0.05f);
    EXPECT_NEAR(right, 0.5f, 0.05f);
    int completed = 0;
    manager->fadeBGM_change("hum-left", 1.0f);
    manager->onVolumeChangingOverOnce = [&] { ++completed; };
    for (int frame = 0; frame < 60; ++frame) {
        play(1.0 / 60);
        EXPECT_GE(leftNow(), left - 0.03f) << "frame " << frame;
        EXPECT_LE(rightNow(), right + 0.03f) << "frame " << frame;
        left = leftNow();
        right = rightNow();
    }
    play(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f);
    EXPECT_LT(rightNow(), 0.01f);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-left");
}

// A cross-fade plays the incoming entry through its own mixer group, on the source it is given.
TEST_F(LevelMusic, TheIncomingTrackGoesThroughItsOwnMixerGroup) {
    makeManager({entry("audio/hum-left.wav", 0, 1, "Music"), entry("audio/hum-right.wav", 0, 1, "SFX")});
    audio.setGroupGain("SFX", 0.5f);
    manager->snapPlay("hum-left", 0);
    manager->fadeBGM_change("hum-right", 1.0f);
    EXPECT_EQ(main->mixerGroup(), "Music") << "the outgoing track keeps its group";
    EXPECT_EQ(second->mixerGroup(), "SFX");
    play(1.3);
    EXPECT_NEAR(rightNow(), 0.5f, 0.02f);
}

TEST_F(LevelMusic, FadeOutTakesItsSecondsFromAnyVolumeAndStopsWithTheGameClock) {
    manager->snapPlay("hum-left", 0);
    main->setVolume(0.5f);
    play(0.1);
    bool over = false;
    manager->volumeDownNowBGM([&] { over = true; }, 1.0f / 2);
    double start = now();
    for (double t : {0.5, 1.0, 1.5}) {
        SCOPED_TRACE(t);
        play(t - (now() - start));
        EXPECT_NEAR(leftNow(), 0.5f - 0.25f * t, 0.03f);
    }
    GameTimer& clock = gameClock();
    clock.setPlaying(false);
    play(1.0);
    EXPECT_NEAR(leftNow(), 0.125f, 0.03f) << "a stopped game clock holds the fade";
    EXPECT_FALSE(over);
    clock.setPlaying(true);
    play(0.6);
    EXPECT_TRUE(over);
    EXPECT_LT(leftNow(), 0.005f);
}

TEST_F(LevelMusic, PrioritiesAndTheSameMusic) {
    manager->snapPlay("hum-left", 2);
    play(0.5);
    manager->snapPlay("hum-right", 1);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-left") << "a room cannot replace story music";
    manager->snapPlay("hum-left", 2);
    EXPECT_NEAR(main->time(), 0.5, 0.03) << "the music already playing is not restarted";
    manager->snapPlay("", 1);
    EXPECT_TRUE(main->isPlaying()) << "a lower priority cannot stop it either";
    manager->snapPlay("", 2);
    EXPECT_EQ(manager->nowBGM(), nullptr);
    play(0.2);
    EXPECT_LT(leftNow(), 0.005f);
    EXPECT_FALSE(manager->set(main, "no-such-music"));
    EXPECT_TRUE(logged("no-such-music 不存在"));
}

// Faults mended: the same music after a fade-out starts again; a maximum above 1 still lets a fade-in
// end; a fade of no length ends on the next frame.
TEST_F(LevelMusic, FadesEndWhatEverTheirLimitsAndTheMusicComesBack) {
    manager->snapPlay("hum-left", 2);
    manager->volumeDownNowBGM(nullptr, 1.0f / 0.5f);
    play(0.7);
    ASSERT_FALSE(manager->isFading());
    manager->snapPlay("hum-left", 2);
    play(0.2);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f) << "the same name after a fade-out is heard again";

    manager->maxVolume = 1.5f;
    int over = 0;
    manager->volumeUpNowBGM([&] { ++over; }, "hum-right", 1.0f / 0.5f);
    play(0.8);
    EXPECT_EQ(over, 1) << "a maximum above 1 is kept to 1, so the fade-in reaches it";
    EXPECT_FLOAT_EQ(main->volume(), 1.0f);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-right");

    manager->volumeDownNowBGM([&] { ++over; }, 1.0f / 0.0f);
    EXPECT_FLOAT_EQ(main->volume(), 0.0f) << "no length: silent at once";
    EXPECT_EQ(over, 1);
    play(1.0 / 60);
    EXPECT_EQ(over, 2) << "and over on the next frame";
}

TEST_F(LevelMusic, FadeOutThenChangeStartsTheNewMusicAtItsOwnVolume) {
    makeManager({entry("audio/hum-left.wav"), entry("audio/hum-right.wav", 0, 0.6f)});
    manager->snapPlay("hum-left", 0);
    manager->volumeDownAndChangeBGM("hum-right", 2, 1.0f);
    play(0.5);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-left");
    play(0.6);
    EXPECT_EQ(manager->nowBGM()->name(), "hum-right");
    EXPECT_NEAR(rightNow(), 0.6f, 0.02f);
    EXPECT_EQ(manager->nowPriority(), 2) << "asked for with priority 2";
}

// A setter snaps its music in at its first frame and takes it away when it is destroyed, but not when
// its whole scene goes.
TEST_F(LevelMusic, MorvaneSetterStartsAndUndoesItsMusic) {
    auto makeSetter = [&](MorvaneBGMSetter::Type type) {
        hm::World::Construction building(world);
        auto* setter = world.createObject("Setter").addComponent<MorvaneBGMSetter>();
        setter->clip = clip("audio/hum-left.wav");
        setter->priority = 1;
        setter->type_ = type;
        setter->fadeInTime = 0.5f;
        return setter;
    };
    MorvaneBGMSetter* snap = makeSetter(MorvaneBGMSetter::Type::snap);
    play(0.3);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f);
    world.destroy(&snap->gameObject());
    play(0.2);
    EXPECT_EQ(manager->nowBGM(), nullptr);
    EXPECT_LT(leftNow(), 0.005f);

    MorvaneBGMSetter* fade = makeSetter(MorvaneBGMSetter::Type::fade);
    hm::Scene& room = world.createScene("room");
    world.moveToScene(fade->gameObject(), room);
    play(0.8);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f) << "faded in";
    world.unloadScene(room);
    play(0.2);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f) << "unloading the setter's scene leaves the music alone";
}

}  // namespace
}  // namespace game
