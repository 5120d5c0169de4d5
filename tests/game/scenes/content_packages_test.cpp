#include <gtest/gtest.h>

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/window/window.h"
#include "game/level/global_system.h"
#include "game/scenes/asset_bundle_manager.h"
#include "game/scenes/scene.h"
#include "game/scenes/sha256.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

TEST(Sha256, StandardVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the padding no longer fits the last block and spills into another.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
}

// The fixture's dlc/ folder: ch2 is good; ch3's scene package is not in the manifest; ch4's scene
// package differs from its listed hash; ch5's scene package is cut short; ch6's scene package is listed
// but absent; ch7's scene package holds no "CH7-01"; chapter 9 has nothing at all.
class ContentPackages : public ::testing::Test {
  protected:
    ContentPackages() : assets(HM_FIXTURES "/content-packages") {
        env.world.addSystem<hm::SceneManager>(env.world, assets);
        hm::Scene& start = env.world.createScene("start");
        env.world.setActiveScene(start);
        env.world.createObject("start-marker");
        AssetBundleManager::assetBundle = nullptr;
    }
    ~ContentPackages() override { AssetBundleManager::assetBundle = nullptr; }

    hm::test::ManualWorld env;
    hm::Assets assets;
};

TEST_F(ContentPackages, GoodPackageReplacesTheLoadedScenesWithItsFirstScene) {
    hm::Scene* scene = AssetBundleManager::loadCH(2);
    ASSERT_NE(scene, nullptr);
    env.step();
    EXPECT_EQ(scene::Name(), "CH2-01");
    EXPECT_EQ(env.world.activeScene(), scene);
    EXPECT_EQ(env.world.findScene("start"), nullptr);
    EXPECT_FALSE(scene::Contains("start-marker"));
    EXPECT_TRUE(scene::Contains("boiler-room/valve"));
    ASSERT_NE(AssetBundleManager::assetBundle, nullptr);
    EXPECT_TRUE(AssetBundleManager::assetBundle->at("scenes").contains("CH2-01"));
}

TEST_F(ContentPackages, RefusedPackagesLogTheirFileAndChangeNothing) {
    struct Case {
        int ch;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {3, "dlc/ch3-scene.json", "not listed"},        {4, "dlc/ch4-scene.json", "SHA-256 differs"},
        {5, "dlc/ch5-scene.json", "not a JSON object"}, {6, "dlc/ch6-scene.json", "missing"},
        {7, "dlc/ch7-scene.json", "no scene CH7-01"},   {9, "dlc/ch9.json", "not listed"},
    };
    // A chapter loaded before must stay what the game holds.
    ASSERT_NE(AssetBundleManager::loadCH(2), nullptr);
    env.step();
    auto kept = AssetBundleManager::assetBundle;
    hm::Scene* before = env.world.activeScene();
    for (const Case& c : cases) {
        hm::test::LogCapture log;
        EXPECT_EQ(AssetBundleManager::loadCH(c.ch), nullptr) << c.ch;
        env.step();
        EXPECT_TRUE(log.contains(c.file) && log.contains(c.reason)) << c.ch;
        EXPECT_EQ(env.world.activeScene(), before) << c.ch;
        EXPECT_TRUE(scene::Contains("boiler-room/valve")) << c.ch;
        EXPECT_EQ(AssetBundleManager::assetBundle, kept) << c.ch;
    }
}

TEST_F(ContentPackages, NoManifestRefusesEveryChapter) {
    hm::Assets bare(HM_FIXTURES "/scenes-switching");
    hm::test::LogCapture log;
    EXPECT_EQ(AssetBundleManager::loadCH(2, env.world, bare), nullptr);
    EXPECT_TRUE(log.contains("dlc/manifest.json"));
    EXPECT_TRUE(scene::Contains("start-marker"));
}

// The packages that ship with the game must pass their own manifest.
TEST_F(ContentPackages, ShippedChapterTwoLoads) {
    hm::Assets shipped(HM_SOURCE_ASSETS);
    hm::Scene* scene = AssetBundleManager::loadCH(2, env.world, shipped);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "CH2-01");
    EXPECT_EQ(scene->roots().size(), 1u);
}

TEST(GlobalSystemTest, WithoutAWindowLogsAndTheSceneKeepsPlaying) {
    ASSERT_EQ(hm::Window::current(), nullptr);
    hm::test::ManualWorld env;
    hm::test::LogCapture log;
    env.world.createObject("global").addComponent<GlobalSystem>();
    env.step(2);
    EXPECT_TRUE(log.contains("GlobalSystem: no window"));
}

// Off screen there is no display mode to switch, so the window takes the size itself.
TEST(GlobalSystemTest, SetsTheOpenWindowTo1366By768AndForgetsAClosedOne) {
    hm::WindowConfig config;
    config.width = 64;
    config.height = 48;
    config.offscreen = true;
    config.vsync = false;
    auto window = hm::Window::open(config);
    ASSERT_TRUE(window);
    ASSERT_EQ(hm::Window::current(), window.get());
    {
        hm::test::ManualWorld env;
        env.world.createObject("global").addComponent<GlobalSystem>();
        env.step();
        EXPECT_EQ(window->size(), glm::ivec2(1366, 768));
    }
    window.reset();
    EXPECT_EQ(hm::Window::current(), nullptr);
}

}  // namespace
}  // namespace game
