#include "game/scenes/data.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "tests/game/scenes/wait_for_loads.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

TEST(SceneData, MissingResourceIsNoneWithALogLine) {
    hm::Assets::setMainRoot(HM_FIXTURES "/scenes-switching");
    hm::test::LogCapture log;
    EXPECT_EQ(data::GetText("story/nowhere.txt"), nullptr);
    EXPECT_TRUE(log.contains("該資源[story/nowhere.txt]並不存在，傳回null。"));
    ASSERT_NE(data::GetText("story/hello.txt"), nullptr);
    EXPECT_EQ(data::InTimeGet<int>(0, [] { return 4; }), 4);
    hm::Assets::setMainRoot(hm::Assets::defaultRoot());
}

TEST(SceneData, SceneWatcherMakesOneBlockPerBuildSceneAndGoesByIndex) {
    hm::test::ManualWorld env;
    hm::Assets assets(HM_FIXTURES "/scenes-switching");
    auto& scenes = env.world.addSystem<hm::SceneManager>(env.world, assets);
    scenes.loadBuildList();
    scenes.load("start");
    hm::GameObject& content = env.world.createObject("content");
    hm::GameObject& block = env.world.createObject("block");
    env.world.createObject("button", &block);
    block.setActive(false);
    auto* watcher = env.world.createObject("watcher").addComponent<SceneWatcher>();
    watcher->content = content.handle();
    watcher->block = block.handle();
    env.step();
    ASSERT_EQ(content.children().size(), 4u);
    EXPECT_EQ(content.children()[3]->name(), "3");
    EXPECT_NE(content.children()[3]->findChild("target"), nullptr);
    watcher->go(3);
    test::waitForLoads(scenes);
    env.step();
    EXPECT_EQ(env.world.activeScene()->name(), "target");
}

}  // namespace
}  // namespace game
