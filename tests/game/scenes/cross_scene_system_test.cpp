/*
 * Exercises the cross-scene singleton on a world stepped by hand: its one-time set-up, object
 * pool, frame-rate figures and curtain, and beside it the objects whose on/off state outlives a
 * scene. The fixture points the main asset root and the save store at test data and loads the
 * start scene; tests then act and step frames until the effect shows. The singleton handle, the
 * store pointer, the asset root and the bool table are process-wide, so the destructor resets them
 * for the next test.
 */
#include "game/scenes/cross_scene_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/assets/assets.h"
#include "engine/platform/command_line.h"
#include "engine/platform/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/f.h"
#include "game/scenes/forever_scene_object.h"
#include "game/scenes/scene.h"
#include "tests/game/scenes/wait_for_loads.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

class CrossScene : public ::testing::Test {
  protected:
    CrossScene() : assets(HM_FIXTURES "/scenes-switching") {
        hm::Assets::setMainRoot(HM_FIXTURES "/scenes-switching");
        f::useStore(&store);
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, assets);
        env.world.addSystem<hm::anim::AnimationSystem>();
        scenes->loadBuildList();
        scenes->load("start");
    }
    ~CrossScene() override {
        CrossSceneSystem::mThe = {};
        f::useStore(nullptr);
        std::filesystem::remove(file);
        DataCenter::GlobalDataBoolTable.clear();
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
    }
    // Returns the number of frames stepped before the scene became active, 0 if it already is, or
    // -1 when the limit runs out. Pending loads are waited for after each step, so the count does
    // not depend on disk speed.
    int stepUntilScene(const std::string& name, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (scene::Name() == name) return frame;
            env.step();
            test::waitForLoads(*scenes);
        }
        return -1;
    }

    hm::test::ManualWorld env;
    hm::Assets assets;
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hm-cross-" + std::to_string(::getpid()) + ".db");
    // Has to stay below file, because members are built in declaration order and this one opens
    // that path. The process id in the name keeps test processes that run side by side apart.
    hm::platform::PrefStore store{file};
    hm::SceneManager* scenes;
};

TEST_F(CrossScene, TheMakesOneFromItsTemplateAndSetsItUpOnce) {
    // This text cannot be read as settings, so the set-up has to fall back to defaults: the volume
    // is 0.5 and the play count ends at 1.
    f::SaveString("mainSetting", "not xml");
    CrossSceneSystem* first = CrossSceneSystem::The();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CrossSceneSystem::The(), first);
    env.step();
    ASSERT_NE(first->aCrossSceneSystemUI->FPSShower.get(), nullptr);
    EXPECT_FALSE(first->aCrossSceneSystemUI->FPSShower->gameObject().activeInHierarchy()) << "no -fps, no frame rate";
    EXPECT_EQ(first->mainSetting.PlayCount, 1);
    EXPECT_FLOAT_EQ(first->mainSetting.BGMVolume, 0.5f);
    // After quitting, the store must hold the settings as XML in place of the unreadable text.
    env.world.applicationQuit();
    EXPECT_NE(f::LoadString("mainSetting").find("<PlayCount>1</PlayCount>"), std::string::npos);
}

TEST_F(CrossScene, PooledObjectsComeBackBareAndANewOneAfterASceneChange) {
    CrossSceneSystem* system = CrossSceneSystem::The();
    env.step();
    hm::GameObject* object = system->GetSceneObject();
    // Stands for what a borrower leaves on a pooled object. The same object is handed out again at
    // once, but the component is checked one frame later, which leaves room for a deferred
    // removal.
    object->addComponent<ForeverSceneObject>();
    system->RemoveSceneObject(object);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(system->GetSceneObject(), object);
    env.step();
    EXPECT_EQ(object->getComponent<ForeverSceneObject>(), nullptr);
    // Goes back to the pool first, so that the scene change destroys an object the pool still
    // holds. The next request must notice this and make a new one.
    system->RemoveSceneObject(object);
    scenes->load("target");  // the pooled object was not carried over
    env.step();
    hm::GameObject* fresh = system->GetSceneObject();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->alive());
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(CrossScene, FrameRateRingOverwritesItsOldestSample) {
    CrossSceneSystem* system = CrossSceneSystem::The();
    // Four slots can be filled by hand, and an index of 0 puts the first sample in slot 0. Each
    // sample is kept as a rate, 1 / delta.
    system->FPSSample.assign(4, 0.0f);
    system->Index = 0;
    for (float delta : {0.5f, 0.25f, 0.1f, 0.05f}) system->sample(delta);
    EXPECT_EQ(system->AvgFPS, "9.0");  // (2 + 4 + 10 + 20) / 4
    system->sample(0.02f);             // the fifth takes the first's place
    EXPECT_FLOAT_EQ(system->FPSSample[0], 50.0f);
    // The ring now holds 50, 4, 10 and 20. The 2 is gone, so the lowest rate is 4 and the longest
    // frame is 1 / 4 = 0.25 seconds.
    EXPECT_EQ(system->LowFPS, "4.0");
    EXPECT_EQ(system->TopTimeDelta, "0.25");
}

// Developers see the frame rate as a text on screen when they ask for it; players never do (the first
// test above).
TEST_F(CrossScene, FrameRateTextShowsWithItsSwitch) {
    // The command line is process-wide, so it is saved here and put back after the ten frames. The
    // switch is in place from before the singleton is made, whether set-up or a later frame reads
    // it.
    const hm::platform::CommandLine saved = hm::platform::CommandLine::current();
    hm::platform::CommandLine::setCurrent(hm::platform::CommandLine({"hollowmere", "-fps"}));
    CrossSceneSystem* system = CrossSceneSystem::The();
    ASSERT_NE(system, nullptr);
    env.step(10);
    hm::platform::CommandLine::setCurrent(saved);
    hm::ui::UIText* text = system->aCrossSceneSystemUI->FPSShower.get();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->gameObject().activeInHierarchy());
    EXPECT_FALSE(system->FPS.empty());
    EXPECT_EQ(text->text, "FPS " + system->FPS);
}

TEST_F(CrossScene, CurtainClosesLoadsThroughTheLoadingSceneAndOpensWithGameTimeStopped) {
    CrossSceneSystem* system = CrossSceneSystem::The();
    env.step(40);  // the curtain starts open
    env.world.time().timeScale = 0;
    system->GoScene("target");
    EXPECT_EQ(system->aCrossSceneSystemUI->aState, CrossSceneSystemUI::State::turnToMiddle);
    // The floor of 25 frames shows that the curtain had time to close before the switch, although
    // the game clock stands still; an immediate switch would give a count near 0.
    EXPECT_GE(stepUntilScene("loading"), 25);
    EXPECT_TRUE(system->LoadingObject->activeSelf());
    EXPECT_GE(stepUntilScene("target"), 0);
    env.step(40);
    EXPECT_EQ(system->aCrossSceneSystemUI->aState, CrossSceneSystemUI::State::inScene);
    EXPECT_FALSE(system->LoadingObject->activeSelf());
}

TEST_F(CrossScene, PersistentObjectsKeepTheirStateUnderTheirName) {
    hm::GameObject& door = env.world.createObject("east-door");
    auto* forever = door.addComponent<ForeverSceneObject>();
    // The first start finds nothing under the object's name and records it as on. After
    // OnQIVDisable the next start finds it recorded as off and deactivates the object.
    forever->QIVStart();
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.at("east-door"));
    forever->OnQIVDisable();
    forever->QIVStart();
    EXPECT_FALSE(door.activeSelf());

    hm::GameObject& lamp = env.world.createObject("lamp");
    auto* quiet = lamp.addComponent<ForeverSceneObject>();
    // Without initialization a missing entry stays missing, and the object is left as it was.
    quiet->DoInitialize = false;
    quiet->QIVStart();
    EXPECT_FALSE(DataCenter::GlobalDataBoolTable.contains("lamp"));
    EXPECT_TRUE(lamp.activeSelf());

    DataCenter::GlobalDataBoolTable.set("lamp", true);
    quiet->ResidentScene = "target";
    quiet->QIVUpdate();
    EXPECT_FALSE(lamp.activeSelf()) << "a resident object is off outside its scene whatever the table says";
}

}  // namespace
}  // namespace game
