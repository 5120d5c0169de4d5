/*
 * Drives scene transitions frame by frame: the curtain with its loading screen, the transit scene
 * and the direct jump, with small checks of objects created by path and of progress texts. One
 * call starts a transition; the fixture's helper then steps the world until the wanted scene is
 * active, and the frame count it returns is what the timing checks measure. The main asset root is
 * process-wide, so the destructor restores it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"
#include "game/scenes/bar.h"
#include "game/scenes/loading.h"
#include "game/scenes/middle_scene.h"
#include "game/scenes/scene.h"
#include "game/scenes/scene_change.h"
#include "tests/game/scenes/wait_for_loads.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// The fixture's build list: start, MiddleScene, loading, target. The curtain's out-animation takes half
// a real second.
class SceneSwitching : public ::testing::Test {
  protected:
    SceneSwitching() : assets(HM_FIXTURES "/scenes-switching") {
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, assets);
        env.world.addSystem<hm::anim::AnimationSystem>();
        hm::Assets::setMainRoot(HM_FIXTURES "/scenes-switching");
        scenes->loadBuildList();
        scenes->load("start");
    }
    ~SceneSwitching() override { hm::Assets::setMainRoot(hm::Assets::defaultRoot()); }

    // Steps until the active scene has the name; the frames it took, or -1.
    int stepUntilScene(const std::string& name, int limit = 1200) {
        for (int frame = 0; frame < limit; ++frame) {
            if (scene::Name() == name) return frame;
            env.step();
            // Takes disk speed out of the count, which leaves the delays the game itself imposes.
            test::waitForLoads(*scenes);
        }
        // The loop looks before each step, so a scene that arrives with the last step is caught
        // here and counts as limit frames.
        return scene::Name() == name ? limit : -1;
    }

    hm::test::ManualWorld env;
    hm::Assets assets;
    hm::SceneManager* scenes;
};

TEST_F(SceneSwitching, LoadingScreenHoldsItsShortestTimeThenOneSecondEvenWithGameTimeStopped) {
    env.world.time().timeScale = 0;  // a stopped game clock must not hold a transition
    GoScene::To("target");
    // Half a second is 30 frames at 60 a second; 25 leaves a little slack.
    ASSERT_GE(stepUntilScene("loading"), 25);  // the curtain's half second came first
    Loading* loading = env.world.findObjectOfType<Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(Loading::goScene, "target");
    // Counting begins with the loading scene already active, so the curtain's closing time is not
    // part of it.
    int frames = stepUntilScene("target");
    // 2 s of shortest stay plus 1 s, at 60 frames a second, give or take the frames of the switch.
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 186);
    EXPECT_TRUE(scene::Contains("target-marker"));
    EXPECT_TRUE(scene::Contains("change-scene"));  // the opening curtain came along
}

TEST_F(SceneSwitching, TransitSceneGoesOnWithoutShowingItsIndicatorWhenTheLoadIsFast) {
    hm::test::LogCapture log;
    MiddleScene::LoadNewScene("target");
    ASSERT_GE(stepUntilScene("MiddleScene"), 0);
    EXPECT_EQ(env.world.findObjectOfType<MiddleScene>()->mLoadSceneName, "target");
    // Ten frames is a tight limit: a hold like the loading screen's 180 frames would overrun it
    // and give -1.
    EXPECT_GE(stepUntilScene("target", 10), 0);
    EXPECT_FALSE(log.contains("載入太久"));
}

TEST_F(SceneSwitching, MissingTargetsEndAtTheStartSceneInsteadOfHanging) {
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the list could not be deduced.
    for (auto go : {+[] { MiddleScene::LoadNewScene("attic"); }, +[] { GoScene::To("attic"); }}) {
        // Leaves the start scene first; otherwise the wait below would succeed at frame 0 and
        // prove nothing.
        scenes->load("target");
        hm::test::LogCapture log;
        go();
        EXPECT_GE(stepUntilScene("start", 300), 0);
        EXPECT_TRUE(log.contains("[attic]無法進入"));
    }
}

TEST_F(SceneSwitching, PlainJumpToAnUnknownSceneStays) {
    hm::test::LogCapture log;
    EXPECT_FALSE(scene::Go("attic"));
    // Gives a switch queued by mistake three frames to show itself.
    env.step(3);
    EXPECT_EQ(scene::Name(), "start");
    EXPECT_TRUE(log.contains("[attic]不存在"));
}

TEST_F(SceneSwitching, CreateOrKeepBuildsAPathOnceAndFindsItAfter) {
    hm::GameObject* first = scene::CreateOrKeep("system/synchronouser");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path(), "system/synchronouser");
    EXPECT_EQ(scene::CreateOrKeep("system/synchronouser"), first);
    // The parent made on the way to the full path can be found by its own path, while an empty
    // path makes nothing.
    EXPECT_EQ(scene::Keep("system"), first->parent());
    EXPECT_EQ(scene::CreateOrKeep(""), nullptr);
}

TEST(LoadingDisplay, PercentAndBarFill) {
    // The product is about 50.000004, and the single decimal rounds the excess away.
    EXPECT_EQ(percentText(0.45f * 1.1111112f * 100), "50.0");
    EXPECT_EQ(percentText(100), "100.0");
    EXPECT_EQ(formatBarText("{0:0}/{1:0}", 25, 100), "25/100");
    Bar bar;
    bar.value = LockFloat(25, 0, 100);
    bar.DirectSet(25);
    EXPECT_FLOAT_EQ(bar.fill(), 0.25f);
}

}  // namespace
}  // namespace game
