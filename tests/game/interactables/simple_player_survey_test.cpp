// The simple player of story scenes examines things too: a note put beside 林安 in the nurses' station
// story scene is read with the survey key, once.
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "game/interactables/survey_object.h"
#include "game/interactables/talk.h"
#include "game/level/level_character.h"
#include "game/persistence/data_center.h"
#include "game/player/simple_player.h"
#include "game/story/many_avg_manager.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

class StorySceneSurvey : public ::testing::Test {
  protected:
    void SetUp() override {
        // These tables and the player lists are static and outlive a test, so leftovers are
        // cleared before the scene loads. The test later looks for "hall-note" in the bool table,
        // and an entry left by an earlier run would make that check pass for nothing.
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        PlayerLists::clearPlayers();
        input = &env.world.addSystem<hm::input::Input>();
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, hm::Assets::main());
        env.world.addSystem<hm::PhysicsWorld>();
        env.world.addSystem<hm::anim::AnimationSystem>();
        ASSERT_TRUE(scenes->loadBuildList());
        ASSERT_NE(scenes->load("story-hall"), nullptr);
        big = ManyAvgManager::active()->GetBigAvg();
        player = Player::active();
        ASSERT_TRUE(big && player);
    }
    // One press costs two frames: one with the button down and one with it up, so the next tap
    // counts as a fresh press. The name must be one that buttonIndex knows, because its result is
    // dereferenced directly.
    void tap(const char* name) {
        auto button = *hm::input::buttonIndex(name);
        input->press(button);
        env.step();
        input->release(button);
        env.step();
    }
    void readOn() {
        // The bound stops a story that never ends from hanging the test, so callers check
        // inProgress() themselves afterwards. A round that confirms takes two frames, the others
        // one.
        for (int i = 0; i < 3000 && big->inProgress(); ++i) {
            if (big->wouldAdvanceOnConfirm()) {
                tap("e");
            } else {
                env.step();
            }
        }
    }

    hm::test::ManualWorld env;
    hm::input::Input* input = nullptr;
    hm::SceneManager* scenes = nullptr;
    AVGSystem* big = nullptr;
    Player* player = nullptr;
};

TEST_F(StorySceneSurvey, TheSurveyKeyReadsANoteInReachOnce) {
    env.step(2);
    readOn();  // the scene's opening talk
    ASSERT_TRUE(player->controllable);

    hm::GameObject& note = env.world.createObject("hall-note");
    // The offset of 0.3 is small enough to count as in reach, yet far above the 0.02 tolerance
    // used later, so that check fails unless the player really walks to the note.
    note.transform().setPosition(player->transform().position() + glm::vec3(0.3f, 0, 0));
    auto* area = note.addComponent<hm::BoxCollider>();
    area->isTrigger = true;
    area->setSize({1, 2});
    note.addComponent<SurveyObject>();
    auto* talk = note.addComponent<SurveyObject_Talk>();
    talk->Talk = "story/rooms/corridor-note.txt";
    talk->nameObject = hm::Handle<hm::GameObject>(&note);
    env.step(3);
    ASSERT_EQ(player->EnterSurveyObject.get(), note.getComponent<SurveyObject>()) << "the note is in reach";
    EXPECT_EQ(note.getComponent<SurveyObject>()->type_, SurveyObject::Type::bubble);

    env.step(40);  // the pause after a story
    const float noteX = note.transform().position().x;
    // Control is lost on the key press, before any story runs. The loop below then gives the walk
    // up to 120 frames and leaves as soon as the story begins.
    tap("e");
    EXPECT_FALSE(player->controllable) << "walked to the note first";
    for (int i = 0; i < 120 && !big->inProgress(); ++i) env.step();
    ASSERT_TRUE(big->inProgress()) << "the note's story started";
    EXPECT_NEAR(player->transform().position().x, noteX, 0.02f);
    readOn();
    EXPECT_FALSE(big->inProgress());
    // find gives a null pointer for a missing key, so presence is tested before the value is read.
    // From here the note is looked up by name, because the object behind the local reference has
    // been destroyed.
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.find("hall-note") && *DataCenter::GlobalDataBoolTable.find("hall-note"));
    EXPECT_FALSE(env.world.find("hall-note")) << "read once, the note is gone";
    env.step(2);
    EXPECT_FALSE(player->EnterSurveyObject) << "nothing left in reach";
}

}  // namespace
}  // namespace game
