/*
 * Plays one-shot sounds, advances the world by some seconds and checks whether the object made for
 * each sound still exists. The objects are watched through handles, which read as false once the
 * object is gone. AutoDestroy and Volume_MultiplyType are shared by all tests, so a test that
 * changes one sets it back straight after its Play call.
 */
#include "game/audio/sound.h"

#include "engine/core/world.h"
#include "tests/game/audio/audio_world.h"

namespace game {
namespace {

using OneShot = test::AudioWorld;

TEST_F(OneShot, EndsAfterItsClipLengthOfGameTime) {
    hm::GameObject& ears = world.createObject("Ears");
    ears.addComponent<hm::audio::AudioListener>();
    hm::audio::AudioSource* source = sound::Play("audio/blip.wav", 0.0f);
    ASSERT_NE(source, nullptr);
    hm::Handle<hm::GameObject> object = source->gameObject().handle();
    EXPECT_EQ(object->name(), "sound_audio/blip.wav");
    EXPECT_EQ(object->parent(), &ears);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->mixerGroup(), "SFX");
    play(0.4);
    EXPECT_TRUE(object);
    play(0.2);
    EXPECT_FALSE(object) << "a 0.5 s clip removes its object after 0.5 s";
}

TEST_F(OneShot, AStoppedGameClockHoldsTheEnd) {
    GameTimer& clock = gameClock();
    play(0.1);
    hm::Handle<hm::GameObject> object = sound::Play("audio/blip", 0.0f)->gameObject().handle();
    clock.setPlaying(false);
    play(2.0);
    EXPECT_TRUE(object);
    clock.setPlaying(true);
    // Only time on the running clock counts: 0.1 + 0.3 = 0.4 s is short of the 0.5 s clip, and
    // another 0.3 s passes it. The 2 s spent stopped add nothing.
    play(0.3);
    EXPECT_TRUE(object);
    play(0.3);
    EXPECT_FALSE(object);
}

TEST_F(OneShot, WithoutAutoDestroyTheObjectStays) {
    sound::AutoDestroy = false;
    hm::Handle<hm::GameObject> object = sound::Play("audio/blip", 0.0f)->gameObject().handle();
    // Set back before any time passes, so the object can only stay if the choice was taken when
    // the sound was played.
    sound::AutoDestroy = true;
    play(2.0);
    EXPECT_TRUE(object);
}

TEST_F(OneShot, AnEndAndStartTimePlayOnlyThatStretch) {
    // two-steps: quiet (0.1) for its first second, loud (0.4) for its second.
    hm::audio::AudioSource* source = sound::Play("audio/two-steps", 1.5f, 1.0f);
    ASSERT_NE(source, nullptr);
    hm::Handle<hm::GameObject> object = source->gameObject().handle();
    play(0.2);
    // The limit of 0.2 lies between the two levels, so a start in the quiet second would fail
    // here.
    EXPECT_GT(peak(0.0, 0.2), 0.2f) << "starts in the loud second";
    play(0.4);
    EXPECT_FALSE(object) << "gone after end - start = 0.5 s";
}

TEST_F(OneShot, StartsAtTheSetVolume) {
    sound::Volume_MultiplyType = 0.3f;
    hm::audio::AudioSource* source = sound::Play(clip("audio/tone.wav"));
    // The multiplier is 1 again before the volume is read, so the 0.3 must have reached the source
    // during Play.
    sound::Volume_MultiplyType = 1;
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_EQ(source->gameObject().name(), "sound_tone");
}

TEST_F(OneShot, WithoutAListenerWarnsOnceAndOutlivesTheScene) {
    hm::audio::AudioSource* first = sound::Play("audio/blip", "first");
    hm::audio::AudioSource* second = sound::Play("audio/blip", "second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gameObject().parent(), nullptr);
    EXPECT_TRUE(first->gameObject().survivesSceneChanges());
    EXPECT_EQ(countLogged("AudioListener"), 1);

    hm::GameObject& ears = world.createObject("Ears");
    ears.addComponent<hm::audio::AudioListener>();
    // Finding a listener arms the warning again, which is why the search after its destruction
    // logs a second time.
    EXPECT_EQ(sound::Play("audio/blip", "third")->gameObject().parent(), &ears);
    world.destroy(&ears);
    play(0.1);
    EXPECT_EQ(sound::FindListener(), nullptr) << "a destroyed listener is not kept";
    EXPECT_EQ(countLogged("AudioListener"), 2) << "warned again once it went missing";
}

TEST_F(OneShot, AMissingClipIsLoggedAndMakesNothing) {
    // Counted first so that an object left behind by a failed Play would show up as a higher
    // count.
    size_t before = world.objectCount();
    for (const char* name : {"audio/no-such-sound", "", "../outside"}) {
        EXPECT_EQ(sound::Play(name, 0.0f), nullptr) << name;
    }
    EXPECT_EQ(sound::Play(hm::audio::ClipRef()), nullptr);
    EXPECT_TRUE(logged("找不到音訊[audio/no-such-sound]"));
    play(0.1);
    EXPECT_EQ(world.objectCount(), before);
}

}  // namespace
}  // namespace game
