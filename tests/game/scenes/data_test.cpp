/*
 * Checks the typed resource getters and the scene watcher against a fixture folder and the game's
 * own assets. The getters read from the process-wide main asset root, so their tests set it first
 * and restore the default at the end. The watcher test instead steps a small world and jumps to a
 * scene by its build index.
 */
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

// The typed getters answer none for what is missing (not a stand-in picture) and the resource otherwise.
TEST(SceneData, TypedGettersAnswerNoneForWhatIsMissing) {
    hm::Assets::setMainRoot(HM_SOURCE_ASSETS);
    hm::test::LogCapture log;
    EXPECT_EQ(data::GetSprite("sprites/nowhere.png"), nullptr);
    // The part after # names a sprite inside a sheet. Here the sheet itself is missing, which must
    // also give null.
    EXPECT_EQ(data::GetSprite("sprites/nowhere.sheet.json#idle-0"), nullptr);
    auto sprite = data::GetSprite("sprites/characters/lin-an.sheet.json#walk-1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "walk-1");
    EXPECT_NE(data::GetImage("sprites/backgrounds/menu.png"), nullptr);
    EXPECT_NE(data::GetSceneObjectResource("templates/sound-list.json"), nullptr);
    EXPECT_EQ(data::GetMaterial("templates/nowhere.material.json"), nullptr);
    EXPECT_EQ(data::GetMaterial("templates/sound-list.json"), nullptr) << "not a material";
    EXPECT_TRUE(log.contains("該資源[sprites/nowhere.png]並不存在，傳回null。"));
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
    // The watcher fills content with copies of block, whose child takes the scene's name. The
    // pattern is switched off beforehand and lies outside content, so it does not add to the count
    // below.
    watcher->content = content.handle();
    watcher->block = block.handle();
    env.step();
    // Four build scenes give four blocks named by index from 0, so block 3 is the last and its
    // child is called target.
    ASSERT_EQ(content.children().size(), 4u);
    EXPECT_EQ(content.children()[3]->name(), "3");
    EXPECT_NE(content.children()[3]->findChild("target"), nullptr);
    watcher->go(3);
    // The load is waited for first, so that a single frame is enough for the switch.
    test::waitForLoads(scenes);
    env.step();
    EXPECT_EQ(env.world.activeScene()->name(), "target");
}

}  // namespace
}  // namespace game
