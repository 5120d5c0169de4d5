#include "game/audio/effects/a_sound.h"

#include <string_view>

#include "game/audio/effects/sound.h"
#include "game/persistence/data_center.h"
#include "tests/game/audio/level_audio.h"

namespace game {
namespace {

// Rooms for the tests: objects named "room-..." hold what is inside them; the player hears.
class PositionalSound : public test::LevelAudio {
  protected:
    PositionalSound() {
        player = &world.createObject("player");
        AudioHooks& hooks = AudioHooks::installed();
        hooks.hearer = [this] { return player; };
        hooks.roomOf = [](const hm::GameObject& object) -> hm::GameObject* {
            for (auto* o = const_cast<hm::GameObject*>(&object); o; o = o->parent())
                if (std::string_view(o->name()).starts_with("room-")) return o;
            return nullptr;
        };
        hooks.hearerRoom = [this] { return AudioHooks::installed().roomOf(*player); };
    }
    ~PositionalSound() override { DataCenter::GlobalDataFloatTable.erase("ASound-space"); }

    // A looping, playing sound heard from `owner` (a new object at x when none).
    ASound& sound(const char* clipPath, hm::GameObject* owner, bool loop = true) {
        hm::World::Construction building(world);
        hm::GameObject& object = world.createObject(std::string("sound:") + clipPath);
        auto* source = object.addComponent<hm::audio::AudioSource>();
        source->setClip(clip(clipPath));
        source->setLoop(loop);
        source->setPlayOnAwake(loop);
        auto* aSound = object.addComponent<ASound>();
        aSound->mainTransform = owner;
        return *aSound;
    }
    hm::GameObject& at(float x, hm::GameObject* parent = nullptr) {
        hm::GameObject& object = world.createObject("thing", parent);
        object.transform().setPosition({x, 0, 0});
        return object;
    }
    // Heard on the left channel (a hum-left clip), or either channel of a centred mono clip.
    float heard() const { return peak(now() - 1.0 / 120, now()); }

    hm::GameObject* player = nullptr;
};

TEST_F(PositionalSound, FallsLinearlyWithDistanceToSilenceAtTheHearingDistance) {
    hm::GameObject& owner = at(0);
    ASound& hum = sound("audio/hum-left.wav", &owner);
    struct Case {
        float x, rangeScale, gain;
    };
    for (Case c : {Case{0, 1, 1}, Case{1.25f, 1, 0.75f}, Case{2.5f, 1, 0.5f}, Case{-2.5f, 1, 0.5f},
                   Case{5, 1, 0}, Case{7, 1, 0}, Case{5, 2, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " rangeScale " << c.rangeScale);
        player->transform().setPosition({c.x, 0, 0});
        hum.rangeScale = c.rangeScale;
        play(0.1);
        EXPECT_NEAR(leftNow(), c.gain, 0.02f);
    }
    player->transform().setPosition({1.5f, 2, 0});  // 2.5 away diagonally
    hum.rangeScale = 1;
    play(0.1);
    EXPECT_NEAR(leftNow(), 0.5f, 0.02f) << "the distance is planar";
    EXPECT_EQ(hum.gameObject().parent(), &Sound::active()->gameObject()) << "sounds hang under Sound";
}

// Behind a room door a sound is silent even next to the hearer, unless it plays everywhere; through
// the door it is heard.
TEST_F(PositionalSound, IsSilentOutsideTheHearersRoom) {
    hm::GameObject& ward = world.createObject("room-ward");
    hm::GameObject& corridor = world.createObject("room-corridor");
    hm::GameObject& owner = at(0.5f, &ward);
    ASound& hum = sound("audio/hum-left.wav", &owner);
    player->setParent(&corridor);
    play(0.2);
    EXPECT_LT(leftNow(), 0.005f);
    EXPECT_FALSE(hum.availableToPlaySound());
    hum.whereverPlay = true;
    play(0.1);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f) << "whereverPlay: everywhere at full volume";
    hum.whereverPlay = false;
    player->setParent(&ward);  // through the door
    play(0.1);
    EXPECT_NEAR(leftNow(), 0.9f, 0.02f) << "0.5 of 5 units away in the same room";
    // The owner walks out into the corridor; its room is looked up again when its parent changes.
    owner.setParent(&corridor);
    play(0.1);
    EXPECT_LT(leftNow(), 0.005f);
    EXPECT_EQ(hum.smallScene(), &corridor);
}

TEST_F(PositionalSound, WithoutRoomHooksEverythingIsAudible) {
    AudioHooks::reset();
    world.createObject("ears").addComponent<hm::audio::AudioListener>()->transform().setPosition(
        {2.5f, 0, 0});
    hm::GameObject& owner = at(0, &world.createObject("room-ward"));
    sound("audio/hum-left.wav", &owner);
    play(0.1);
    EXPECT_NEAR(leftNow(), 0.5f, 0.02f) << "heard from the listener, no rooms";
}

// "ASound-space" 0.5 after a 0.5 s clip: the loop starts again every second of game time.
TEST_F(PositionalSound, ALoopRestartsAfterItsClipAndTheSpace) {
    DataCenter::setOrAddValueForFloatTable("ASound-space", 0.5f);
    ASound& blip = sound("audio/blip.wav", &at(0), false);
    double start = now();
    blip.playLoop();
    play(2.6);
    for (double onset : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(onset);
        EXPECT_GT(peak(start + onset + 0.02, start + onset + 0.2), 0.1f);
        EXPECT_LT(peak(start + onset + 0.3, start + onset + 0.95), 0.005f);
    }
    blip.stop();
    play(1.5);
    EXPECT_LT(peak(now() - 1.0, now()), 0.005f) << "stopped after its current wait";
}

// A segment starts after its start and stops at its end; a stop before the start keeps it from
// starting, and a later play is not cut by an earlier play's end.
TEST_F(PositionalSound, ASegmentStartsLateAndOnlyTheLatestPlayCounts) {
    ASound& hum = sound("audio/hum-left.wav", &at(0), false);
    hum.range = {0.3f, 1.2f};
    double start = now();
    hum.play();
    play(0.25);
    EXPECT_LT(leftNow(), 0.005f) << "not yet";
    play(0.15);
    hum.play();  // again at 0.4: starts at 0.7 and ends at 1.6
    play(1.4);
    EXPECT_LT(peak(start + 0.45, start + 0.64), 0.005f);
    EXPECT_GT(peak(start + 1.25, start + 1.55), 0.4f) << "the first play's end at 1.2 is gone";
    EXPECT_LT(peak(start + 1.65, start + 1.8), 0.005f);

    hum.play();
    play(0.1);
    hum.stop();
    play(0.8);
    EXPECT_LT(peak(now() - 0.7, now()), 0.005f) << "stopped before its start: never starts";

    hum.range = {0, 0};
    hum.play();
    play(0.3);
    hum.stop();
    play(0.3);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f) << "a sound only played plays its clip out";
}

// The pause of all sounds with the game: the playing ones pause and come back where they were; idle
// and stopped ones stay as they are and do not end themselves.
TEST_F(PositionalSound, PauseAllAndResumeOnlyWhatWasPlaying) {
    hm::GameObject& owner = at(0);
    ASound& music = sound("audio/hum-left.wav", &owner);
    ASound& idle = sound("audio/hum-right.wav", &owner, false);
    idle.autoDestroy = true;
    hm::Handle<ASound> idleKept(&idle);
    ASound& stopped = sound("audio/blip.wav", &owner, false);
    play(0.1);
    stopped.play();
    stopped.stop();
    play(0.6);
    double position = music.audioSource()->time();
    Sound::active()->pauseAll();
    play(3.0);
    EXPECT_LT(leftNow(), 0.005f);
    ASSERT_TRUE(idleKept) << "an idle sound does not run its end timer while paused";
    Sound::active()->unPauseAll();
    EXPECT_NEAR(music.audioSource()->time(), position, 0.02);
    play(0.2);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f);
    EXPECT_LT(rightNow(), 0.005f);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_FALSE(stopped.audioSource()->isPlaying());
    EXPECT_TRUE(idleKept);
}

TEST_F(PositionalSound, PlaysWhenItsOwnerComesBackAndDiesWithIt) {
    hm::GameObject& owner = at(0);
    ASound& hum = sound("audio/hum-left.wav", &owner, false);
    play(0.1);
    owner.setActive(false);
    play(0.1);
    owner.setActive(true);
    play(0.2);
    EXPECT_TRUE(hum.isPlaying()) << "started as its owner became active again";
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f);
    hm::Handle<ASound> kept(&hum);
    world.destroy(&owner);
    play(0.1);
    EXPECT_FALSE(kept) << "a dependent sound goes with its owner";
    EXPECT_LT(leftNow(), 0.005f);
}

TEST_F(PositionalSound, PlayToSmallFadesOutOverFiveSecondsAndStops) {
    ASound& hum = sound("audio/hum-left.wav", &at(0));
    hum.playToSmall();
    play(2.5);
    EXPECT_NEAR(leftNow(), 0.5f, 0.03f);
    play(2.7);
    EXPECT_LT(leftNow(), 0.005f);
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_FLOAT_EQ(hum.volume2, 1.0f) << "the faded factor is given back";
}

}  // namespace
}  // namespace game
