/*
 * Checks that background music is chosen from records, one for each enabled setter, held by a
 * single shared music box. Enabling or disabling a setter changes the records, and the box then
 * plays the one with the highest priority, the newest winning a tie. The clips sound on one
 * channel each, so the channel gains show which record won. The remaining tests cover the player's
 * stored volume and the box following the audio listener through scene loads.
 */
#include "game/audio/music/background_music_manager.h"

#include "engine/scene/scene_manager.h"
#include "game/audio/music/position_set_on_audio_listener.h"
#include "game/persistence/settings/SystemSettingz.h"
#include "tests/game/audio/level_audio.h"

namespace game {
namespace {

class MusicBox : public test::LevelAudio {
  protected:
    // The settings are shared by the whole process, so they are reset on both sides of a test;
    // otherwise the 0.4 stored by the volume test could reach tests that expect the default.
    MusicBox() { SystemSettingz::reset(); }
    ~MusicBox() override { SystemSettingz::reset(); }

    // Clip, priority and enabled state are all filled in before the construction closes, so the
    // setter does not register with an empty clip or the wrong priority.
    SetBackgroundMusic* setter(const char* clipPath, int priority, bool enabled = true) {
        hm::World::Construction building(world);
        auto* s = world.createObject("Setter").addComponent<SetBackgroundMusic>();
        s->BackgroundMusic = clip(clipPath);
        s->Priority = priority;
        s->setEnabled(enabled);
        return s;
    }
    // The music box applies the player's volume: half when nothing is stored.
    static constexpr float kDefaultVolume = 0.5f;

    // Dereferenced without a check, so use this and boxSource only after a setter has been
    // created, as the tests here do.
    BackgroundMusicManager& box() { return *BackgroundMusicManager::Instance.get(); }
    hm::audio::AudioSource& boxSource() { return *box().AS.get(); }
};

TEST_F(MusicBox, TheTopRecordPlaysAndEqualPrioritiesGoToTheNewest) {
    SetBackgroundMusic* low = setter("audio/hum-left.wav", 0);
    SetBackgroundMusic* first = setter("audio/hum-right.wav", 1);
    play(0.3);
    EXPECT_NEAR(rightNow(), kDefaultVolume, 0.02f);
    EXPECT_LT(leftNow(), 0.005f);
    EXPECT_EQ(box().gameObject().name(), "background-music:hum-right");
    EXPECT_TRUE(box().gameObject().survivesSceneChanges());

    // The records now hold left at 0, right at 1 and left at 1. Disabling the newest brings back
    // right, and disabling that one falls through to left at 0.
    SetBackgroundMusic* later = setter("audio/hum-left.wav", 1);
    play(0.3);
    EXPECT_NEAR(leftNow(), kDefaultVolume, 0.02f) << "the later of two equal priorities plays";
    later->setEnabled(false);
    play(0.3);
    EXPECT_NEAR(rightNow(), kDefaultVolume, 0.02f) << "back to the other";
    first->setEnabled(false);
    // Read without playing a frame first: the clip changes within the disabling call itself.
    EXPECT_EQ(boxSource().clip()->name, "hum-left");
    low->setEnabled(false);
    play(0.3);
    EXPECT_NEAR(leftNow(), kDefaultVolume, 0.02f) << "the last record gone leaves its clip playing";
    EXPECT_TRUE(logged("更換背景音樂:hum-right"));
}

// Two setters of the same clip each keep a record: disabling one leaves the other's music on, and
// going back to the same clip does not restart it.
TEST_F(MusicBox, RecordsAreKeptPerSetterSoTheSameClipIsNotRestarted) {
    setter("audio/hum-left.wav", 1);
    SetBackgroundMusic* twin = setter("audio/hum-left.wav", 1);
    SetBackgroundMusic* over = setter("audio/hum-right.wav", 0);
    EXPECT_EQ(box().BackgroundMusicList.size(), 3u);
    // This record has priority 0 below two of priority 1, so removing it must not disturb the
    // music that is playing.
    over->setEnabled(false);
    play(0.6);
    twin->setEnabled(false);
    ASSERT_EQ(box().BackgroundMusicList.size(), 1u) << "the other setter's record is still there";
    // The hum is 1.5 s long, so 0.6 s in it has not looped yet; a restart when the twin left would
    // read close to 0.
    EXPECT_NEAR(boxSource().time(), 0.6, 0.03) << "not restarted";
    EXPECT_TRUE(boxSource().isPlaying());
}

TEST_F(MusicBox, PlaysAtThePlayersMasterVolume) {
    // Stored before the setter exists, so the music starts with it. The value is applied as the
    // master volume of the audio device, and a hum of gain 1 is therefore heard at 0.4.
    SystemSettingz::get().Volume = 0.4f;
    setter("audio/hum-left.wav", 0);
    play(0.3);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.4f);
    EXPECT_NEAR(leftNow(), 0.4f, 0.02f);
}

// The box follows the listener, finds the next one after a scene load and again when it is gone.
TEST_F(MusicBox, FollowsTheListenerAcrossSceneLoads) {
    hm::Assets content{HM_AUDIO_SCENES};
    auto& scenes = world.addSystem<hm::SceneManager>(world, content);
    ASSERT_NE(scenes.loadFile("listening-a.json"), nullptr);
    setter("audio/hum-left.wav", 0);
    play(0.1);
    hm::audio::AudioListener* first = PositionSetOnAudioListener::AL();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(box().transform().position(), first->transform().position());

    ASSERT_NE(scenes.loadFile("listening-b.json"), nullptr);
    // Asked for before any frame is played, so the new listener must be picked up during the load.
    // The old pointer is only compared from here on, since its object may have gone with the first
    // scene.
    hm::audio::AudioListener* next = PositionSetOnAudioListener::AL();
    ASSERT_NE(next, nullptr) << "found as the scene loads";
    EXPECT_NE(next, first);
    EXPECT_TRUE(logged("PositionSetOnAudioListener.AL:更換"));
    // Moving the listener after the load shows that the box tracks the new one on later frames,
    // beyond taking its position once.
    next->transform().setPosition({7, 2, 0});
    play(0.1);
    EXPECT_EQ(box().transform().position(), glm::vec3(7, 2, 0));
    EXPECT_NEAR(leftNow(), kDefaultVolume, 0.02f) << "the music went on through the load";
}

}  // namespace
}  // namespace game
