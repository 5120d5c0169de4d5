/*
 * Checks how the cross-scene object turns its volume settings into what is heard, and how music
 * carries over a change of scene. Requests come by direct call, by method name or from setters in
 * loaded scenes; they end in the one music object's AudioControl or in a root object named after
 * the effect, where the tests read them. Scene files come from a test folder of their own.
 */
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/BGM.h"
#include "game/audio/sound.h"
#include "game/scenes/cross_scene_system.h"
#include "tests/game/audio/audio_world.h"

namespace game {
namespace {

class CrossSceneAudio : public test::AudioWorld {
  protected:
    CrossSceneAudio()
        : sceneFiles(HM_AUDIO_SCENES), scenes(world.addSystem<hm::SceneManager>(world, sceneFiles)) {}

    // Makes the object on the first call and returns the same one afterwards. The base fixture
    // clears the static pointer when it is destroyed, so each test starts without one.
    CrossSceneSystem& system() {
        if (!CrossSceneSystem::The()) {
            world.createObject("CrossSceneSystem").addComponent<CrossSceneSystem>();
        }
        return *CrossSceneSystem::The();
    }
    hm::audio::AudioSource& musicSource() {
        return *BGM::BGMObject()->getComponent<hm::audio::AudioSource>();
    }
    AudioControl& musicControl() { return *BGM::BGMObject()->getComponent<AudioControl>(); }

    // Must stay declared before `scenes`, whose initializer takes it, as members are built in
    // order of declaration.
    hm::Assets sceneFiles;
    hm::SceneManager& scenes;
};

TEST_F(CrossSceneAudio, VolumesAreTheSettingTimesTheCallers) {
    CrossSceneSystem& cross = system();
    cross.mainSetting.BGMVolume = 0.5f;
    cross.mainSetting.SEVolume = 0.4f;
    cross.PlayBGM("audio/tone", 0.5f);
    EXPECT_FLOAT_EQ(musicControl().TargetMax, 0.25f);
    cross.PlaySound("audio/blip", 0.5f);
    hm::GameObject* effect = root(sound::GetNormalName("audio/blip"));
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getComponent<hm::audio::AudioSource>()->volume(), 0.2f);

    // By name, as scripts and buttons call them: full volume.
    EXPECT_TRUE(cross.call("PlayBGM", std::string("audio/two-steps")));
    // The new target, 0.5 x 1, applies at once, though two-steps itself still waits for tone to
    // ramp down.
    EXPECT_FLOAT_EQ(musicControl().TargetMax, 0.5f);
    EXPECT_EQ(musicControl().NewSound->name, "two-steps");
    EXPECT_TRUE(cross.call("PlaySound", std::string("audio/tone")));
    EXPECT_FLOAT_EQ(root("sound_audio/tone")->getComponent<hm::audio::AudioSource>()->volume(), 0.4f);
}

TEST_F(CrossSceneAudio, GoSceneRampsTheMusicDownToSilence) {
    CrossSceneSystem& cross = system();
    cross.PlayBGM("audio/tone", 1);
    play(1.5);
    ASSERT_EQ(BGM::nowState(), AudioControl::State::StayUp);
    cross.GoScene("elsewhere");
    EXPECT_EQ(BGM::nowState(), AudioControl::State::Downing);
    EXPECT_EQ(musicControl().NewSound, nullptr);
    play(1.2);
    EXPECT_EQ(BGM::nowState(), AudioControl::State::StayDown);
    EXPECT_EQ(musicSource().volume(), 0.0f);
}

TEST_F(CrossSceneAudio, SceneSettersStartTheMusicAndCarryItIntoTheNextScene) {
    // system() is not called here: the title scene brings the cross-scene object, and the same one
    // must still be in place after the corridor loads.
    ASSERT_NE(scenes.loadFile("title.json"), nullptr);
    play(1.5);
    ASSERT_NE(BGM::BGMObject(), nullptr);
    EXPECT_FLOAT_EQ(musicControl().TargetMax, 0.3f);  // BGMVolume 0.5 x the setter's 0.6
    EXPECT_FLOAT_EQ(musicSource().volume(), 0.3f);
    // At 0.5 per second the music reaches 0.3 after 0.6 s, so this stretch is at full volume. The
    // first tenth of a second gets no higher than 0.05, a sixth of that.
    float heard = peak(1.0, 1.5);
    EXPECT_GT(heard, 0.05f);
    EXPECT_LT(peak(0.0, 0.1), heard * 0.4f) << "the music fades in";

    CrossSceneSystem* cross = CrossSceneSystem::The();
    hm::GameObject* door = root("audio/blip");
    ASSERT_NE(door, nullptr);
    // The setter plays its effect when its object becomes active, and the object's name is the
    // clip's path.
    door->setActive(true);
    hm::GameObject* effect = root("sound_audio/blip");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->getComponent<hm::audio::AudioSource>()->volume(), 0.4f);  // SEVolume 0.5 x 0.8

    // Restarts the capture, so the times given to peak below count from the loading of the
    // corridor.
    audio.clearCaptured();
    ASSERT_NE(scenes.loadFile("corridor.json"), nullptr);
    play(0.1);
    EXPECT_EQ(musicSource().clip()->name, "tone") << "the old music ramps down first";
    EXPECT_EQ(BGM::nowState(), AudioControl::State::Downing);
    play(1.0);
    EXPECT_EQ(musicSource().clip()->name, "two-steps");
    // From 0.3 the ramp down takes 0.6 s, which puts the silent moment inside this narrow stretch.
    EXPECT_LT(peak(0.58, 0.64), 0.01f) << "silence at the bottom of the ramp";
    play(1.0);
    EXPECT_EQ(BGM::nowState(), AudioControl::State::StayUp);
    EXPECT_FLOAT_EQ(musicSource().volume(), 0.5f);
    EXPECT_EQ(CrossSceneSystem::The(), cross);
}

}  // namespace
}  // namespace game
