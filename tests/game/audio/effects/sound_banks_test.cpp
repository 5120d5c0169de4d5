/*
 * Runs the named sound banks end to end: animation controllers fire events on a walker, its bank
 * looks the name up and the chosen clip is measured on the loopback device. Each walker sound has
 * its own clip, the two tile variants one channel each, so the channel that sounds tells which
 * entry was picked. The floor box under the walker decides which name a footstep becomes. The
 * later tests leave the walker out and check how shared templates are copied and how a plain
 * source is driven through a trigger value.
 */
#include "game/audio/effects/sound_banks.h"

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "game/audio/effects/audio_play_helper.h"
#include "game/audio/effects/fixed_sound_list.h"
#include "game/audio/effects/floor_sound.h"
#include "game/foundation/util/layer_map.h"
#include "tests/game/audio/level_audio.h"

namespace game {
namespace {

// A walker whose animation calls its bank by name, over floors of tile and wood.
class SoundBanks : public test::LevelAudio {
  protected:
    // The walkers depend on both systems: animation runs the controllers whose events call the
    // bank, and physics holds the floor colliders.
    SoundBanks() {
        world.addSystem<hm::anim::AnimationSystem>();
        world.addSystem<hm::PhysicsWorld>();
        world.createObject("ears").addComponent<hm::audio::AudioListener>();
    }

    // Builds a silent, ready sound. With whereverPlay set, neither distance nor rooms lower it, so
    // a walker at x -2 or 9 is measured at the same gain as one at 0.
    ASound& bankSound(const char* clipPath) {
        hm::World::Construction building(world);
        hm::GameObject& object = world.createObject(clipPath);
        auto* source = object.addComponent<hm::audio::AudioSource>();
        source->setPlayOnAwake(false);
        source->setClip(clip(clipPath));
        auto* aSound = object.addComponent<ASound>();
        aSound->whereverPlay = true;
        return *aSound;
    }

    // The box is 1 high and centred at y -0.5, which puts its top at y 0, where the walkers stand.
    // For -5 to 0 it is centred at x -2.5 and 5 wide.
    void floor(const char* material, float fromX, float toX) {
        hm::World::Construction building(world);
        hm::GameObject& object = world.createObject(std::string("floor-") + material);
        object.setLayer(LayerMap::Ground);
        object.transform().setPosition({(fromX + toX) / 2, -0.5f, 0});
        object.addComponent<hm::BoxCollider>()->size = {toX - fromX, 1};
        object.addComponent<FloorMaterial>()->material = material;
    }

    // A walker at x with a bank: "footstep-tile-01" (left hum), "footstep-tile-02" (right hum) and a
    // plain "footstep" (tone), played from the given controller's events.
    hm::GameObject& walker(float x, const char* controller) {
        ASound& tile1 = bankSound("audio/hum-left.wav");
        ASound& tile2 = bankSound("audio/hum-right.wav");
        ASound& plain = bankSound("audio/tone.wav");
        hm::World::Construction building(world);
        hm::GameObject& object = world.createObject("walker");
        object.transform().setPosition({x, 0, 0});
        auto* bank = object.addComponent<ASoundTriggerManager2>();
        bank->aSoundAndNameList = {
            {&tile1, "footstep-tile-01"}, {&tile2, "footstep-tile-02"}, {&plain, "footstep"}};
        // tile1 is also listed here without a name, so that it can be called by its clip's name,
        // hum-left, as well as by footstep-tile-01.
        bank->ASoundList = {&tile1};
        object.addComponent<FloorSound>();
        object.addComponent<hm::anim::Animator>()->controllerPath = controller;
        return object;
    }
};

TEST_F(SoundBanks, AnAnimationEventPlaysANamedSoundAndAnUnknownNameIsLogged) {
    walker(0, "audio/anim/bank.controller.json");
    play(0.4);
    EXPECT_NEAR(leftNow(), 1.0f, 0.02f) << "the clip-named entry hum-left";
    EXPECT_TRUE(logged("target:walker,no:no-such-sound"));
}

// Steps alternate the floor's numbered variants; a floor without its own sounds, or no floor at all,
// plays the plain step.
TEST_F(SoundBanks, FootstepsFollowTheFloorUnderTheWalker) {
    floor("tile", -5, 0);
    floor("wood", 0, 5);
    hm::GameObject& object = walker(-2, "audio/anim/steps.controller.json");
    auto* steps = object.getComponent<FloorSound>();
    // One frame starts the components but ends before the first step event at 0.1, so no event
    // takes a variant before the direct picks below.
    play(1.0 / 60);
    EXPECT_EQ(steps->floorMaterial(), "tile");
    EXPECT_EQ(steps->pickSound("footstep"), "footstep-tile-01");
    EXPECT_EQ(steps->pickSound("footstep"), "footstep-tile-02");
    EXPECT_EQ(steps->pickSound("footstep"), "footstep-tile-01");
    // No frame is played between moving and asking, so the floor has to be looked up at the time
    // of the call, not remembered from the last frame.
    object.transform().setPosition({2, 0, 0});
    EXPECT_EQ(steps->floorMaterial(), "wood");
    EXPECT_EQ(steps->pickSound("footstep"), "footstep") << "no wood steps in this bank";
    object.transform().setPosition({9, 3, 0});
    EXPECT_EQ(steps->floorMaterial(), "");
    // Neither fallback pick uses up a tile variant: after 01, 02, 01 above, the next step on tile
    // is still 02, which the first event below relies on.
    EXPECT_EQ(steps->pickSound("footstep"), "footstep");

    // Walking on tile: the events at 0.1 and 0.6 of each second play the two variants in turn (the
    // picks above have left the second one next).
    object.transform().setPosition({-2, 0, 0});
    play(0.4);
    EXPECT_GT(rightNow(), 0.9f) << "the step at 0.1";
    EXPECT_LT(leftNow(), 0.005f);
    // About 0.82 s have now been played, past the event at 0.6. Only the left channel is checked,
    // because the 1.5 s right hum begun at 0.1 may still be sounding.
    play(0.4);
    EXPECT_GT(leftNow(), 0.9f) << "the step at 0.6 is the other variant";
}

// The shared templates of the sound list are copied once per name; a pair copies its template for
// its owner.
TEST_F(SoundBanks, SharedTemplatesAreCopiedOncePerName) {
    hm::Assets content{HM_AUDIO_SCENES};
    world.addSystem<hm::SceneManager>(world, content);
    ASound* door = ASoundManager::create(FixedSoundList::SoundName::C1_door);
    ASSERT_NE(door, nullptr);
    // The second request returns the same object, so callers asking for one name share a single
    // copy. The copy is active and no longer marked as a template, while the list it came from
    // stays inactive.
    EXPECT_EQ(ASoundManager::create(FixedSoundList::SoundName::C1_door), door);
    EXPECT_FALSE(door->templateUse);
    EXPECT_TRUE(door->gameObject().activeInHierarchy());
    EXPECT_EQ(ASoundManager::create(FixedSoundList::SoundName::none), nullptr);
    ASSERT_NE(FixedSoundList::getASoundTemplate(FixedSoundList::SoundName::change_scene), nullptr);
    EXPECT_FALSE(FixedSoundList::fixedSoundList()->gameObject().activeInHierarchy()) << "templates stay idle";

    hm::GameObject& owner = world.createObject("ghoul");
    owner.transform().setPosition({2.5f, 0, 0});
    FixSoundPair pair;
    pair.soundName = FixedSoundList::SoundName::change_scene;
    // Unlike the shared copy, this one belongs to the given object, which is how several owners
    // can each have their own sound from one template.
    ASound* copy = pair.create(owner);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner(), &owner);
    ASoundManager::clear();
    // After clear, door serves only as an address to compare with; it must not be dereferenced
    // here.
    EXPECT_NE(ASoundManager::create(FixedSoundList::SoundName::C1_door), door) << "a fresh copy after clear";
}

TEST_F(SoundBanks, AudioPlayHelperPlaysAndStopsOnTheEdgesOfItsValue) {
    hm::audio::AudioSource& hum = source("audio/hum-left.wav");
    auto* helper = hum.gameObject().addComponent<AudioPlayHelper>();
    helper->timeToPlay = 0.5f;
    helper->playTrigger = 0;
    play(0.1);
    EXPECT_FALSE(hum.isPlaying());
    // Values beyond 1 or -1 are brought back to that limit: 1.4 becomes 1 and starts the source,
    // -2 becomes -1 and stops it. Playback starts once, at 0.5, and reaches 0.6 after 0.1 s;
    // starting again on every frame would hold it near 0.5.
    helper->playTrigger = 1.4f;
    play(0.1);
    EXPECT_TRUE(helper->playing);
    EXPECT_NEAR(hum.time(), 0.6, 0.03) << "from timeToPlay";
    EXPECT_FLOAT_EQ(helper->playTrigger, 1.0f);
    helper->playTrigger = -2;
    play(0.1);
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_FLOAT_EQ(helper->playTrigger, -1.0f);
}

}  // namespace
}  // namespace game
