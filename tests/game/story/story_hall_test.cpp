// A playthrough of the nurses' station scene (assets/scenes/story-hall.json) with the keyboard: the
// opening talk, a walk into the counter's talk trigger, the lamp, the door that opens by itself, the
// choice and the walk to the door.
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/input/buttons.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"
#include "game/level/level_character.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/data_center.h"
#include "game/player/simple_player.h"
#include "game/story/many_avg_manager.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// Builds the world by hand and loads the real scene into it. The raw pointers only look at things
// the world owns, so they are good as long as env lives and the objects stay in it.
class StoryHall : public ::testing::Test {
  protected:
    void SetUp() override {
        // These tables and the player list are static, so a choice or a player left by an earlier
        // test would change how the scene starts.
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        PlayerLists::clearPlayers();
        // The systems are added before the scene is loaded, so its objects find input, physics and
        // animation in place when they are created.
        input = &env.world.addSystem<hm::input::Input>();
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, hm::Assets::main());
        env.world.addSystem<hm::PhysicsWorld>();
        env.world.addSystem<hm::anim::AnimationSystem>();
        // The build list comes first, since the scene is then loaded by name. A failed ASSERT in
        // SetUp keeps the test body from running, so the body can use big and player without
        // checks.
        ASSERT_TRUE(scenes->loadBuildList());
        ASSERT_NE(scenes->load("story-hall"), nullptr);
        big = ManyAvgManager::active()->GetBigAvg();
        player = Player::active();
        ASSERT_NE(big, nullptr);
        ASSERT_NE(player, nullptr);
    }
    void key(const char* name, bool down) {
        auto button = *hm::input::buttonIndex(name);
        down ? input->press(button) : input->release(button);
    }
    void tap(const char* name) {
        key(name, true);
        env.step();
        key(name, false);
        env.step();
    }
    // Reads on with the survey key until the big runner ends or a choice opens.
    void readOn() {
        // The limit keeps a stuck talk from hanging the run, and the checks after readOn then fail
        // instead. The key is tapped only when a confirm would move the talk on, and otherwise one
        // frame passes.
        for (int i = 0; i < 3000 && big->inProgress() && !big->chooseState; ++i) {
            if (big->wouldAdvanceOnConfirm()) {
                tap("e");
            } else {
                env.step();
            }
        }
    }
    hm::GameObject* object(const char* name) { return GameManagerLookup::QIVFind(name); }
    float x() const { return player->transform().position().x; }

    hm::test::ManualWorld env;
    hm::input::Input* input = nullptr;
    hm::SceneManager* scenes = nullptr;
    AVGSystem* big = nullptr;
    Player* player = nullptr;
};

TEST_F(StoryHall, TheCounterTalkOpensTheDoorAndWalksLinAnToIt) {
    // The player cannot be controlled while a talk runs, so the opening has to be read to its end
    // before the walk.
    env.step(2);
    ASSERT_TRUE(big->inProgress()) << "the opening talk starts on the first frame";
    EXPECT_FALSE(player->controllable);
    readOn();
    ASSERT_FALSE(big->inProgress());
    ASSERT_TRUE(player->controllable);

    // The key is held until the trigger starts the talk, for at most 600 frames. It is then
    // released at once, or it would still be down when the choice opens and "d" is needed again.
    key("d", true);
    int frames = 0;
    while (!big->inProgress() && frames++ < 600) env.step();
    key("d", false);
    ASSERT_TRUE(big->inProgress()) << "the counter's trigger starts its talk";
    EXPECT_EQ(big->Story->name, "counter");
    EXPECT_NEAR(x(), 0.9f, 0.02f) << "walked to the bell first";
    EXPECT_LT(player->transform().localScale().x, 0) << "and turned back to the counter";
    // The lookup also returns objects that are switched off, as the dark lamp below shows. Null
    // therefore means that the trigger is gone, not merely inactive.
    EXPECT_EQ(object("櫃檯"), nullptr) << "a one-time trigger";

    // This time readOn stops at the choice, with the talk still in progress.
    readOn();
    ASSERT_TRUE(big->chooseState);
    EXPECT_TRUE(object("檯燈-亮")->activeSelf());
    EXPECT_FALSE(object("檯燈-暗")->activeSelf());
    EXPECT_GT(player->transform().localScale().x, 0) << "turned to the door";
    auto* door = object("門")->getComponent<hm::anim::Animator>();
    EXPECT_TRUE(door->isState("open")) << "the talk went on only once the door had opened";
    // Moving to the second answer already stores 2, before it is confirmed. The tap on "e" then
    // closes the choice, and the talk goes on with that answer.
    tap("d");
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("系統-選擇"), 2.0f);
    tap("e");
    EXPECT_FALSE(big->chooseState);
    readOn();
    EXPECT_FALSE(big->inProgress());
    // The rest of the talk walks the player from about 0.9 to the door at 3.4. Control comes back
    // only after that, and triggedAVG must be cleared as well.
    EXPECT_NEAR(x(), 3.4f, 0.02f);
    EXPECT_TRUE(player->controllable);
    EXPECT_FALSE(player->triggedAVG);
}

}  // namespace
}  // namespace game
