/*
 * Runs short story scripts and checks what their clock, fade, scene and save commands do to the
 * game. A script goes in through run, the story runner works through its lines until one has to
 * wait, and stepping the world lets fades and loads finish; log events are gathered in storyLog
 * for the checks. The store, the asset root, the preload, the data tables and the active clock and
 * game system are shared by the whole process, so tests and destructor reset what they touched.
 */
#include "game/scenes/story/story_scene_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/anim/animation_system.h"
#include "engine/anim/controller.h"
#include "engine/assets/assets.h"
#include "engine/platform/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/level/game_manager_state.h"
#include "game/level/game_system.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/scenes/scene.h"
#include "game/story/avg_system.h"
#include "tests/game/scenes/wait_for_loads.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

// The switching fixture's scenes, with a game clock, a game system with a one-second fader and a story
// runner that survives scene changes.
class StorySceneCommands : public ::testing::Test {
  protected:
    StorySceneCommands() : assets(HM_FIXTURES "/scenes-switching") {
        hm::Assets::setMainRoot(HM_FIXTURES "/scenes-switching");
        f::useStore(&store);
        AVGSystem::avgLogEnabled = true;
        scenes = &env.world.addSystem<hm::SceneManager>(env.world, assets);
        env.world.addSystem<hm::anim::AnimationSystem>();
        scenes->loadBuildList();
        scenes->load("start");
        // Lives to the end of the constructor, so it spans all the wiring below, including the
        // fader's controller and its link to the game system.
        hm::World::Construction construction(env.world);
        env.world.createObject("clock").addComponent<GameTimer>();
        auto* fader = env.world.createObject("fader").addComponent<hm::anim::Animator>();
        fader->setController(assets.load<hm::anim::Controller>("templates/fade.controller.json"));
        system = env.world.createObject("system").addComponent<GameSystem>();
        system->ep = 1;
        system->animator = hm::Handle<hm::anim::Animator>(fader);
        hm::GameObject& story = env.world.createObject("story");
        // The scripts change scenes while the tests go on using avg, so its object must not be
        // destroyed with the old scene.
        story.dontDestroyOnLoad();
        avg = story.addComponent<AVGSystem>();
        avg->observer = [this](const StoryEvent& e) {
            if (e.kind == StoryEvent::Kind::Log) storyLog.push_back(e.text);
        };
    }
    ~StorySceneCommands() override {
        // The preload is static and would outlast this world, so a load left waiting by one test
        // must not be found by the next.
        story::ScenePreload::forget();
        AVGSystem::avgLogEnabled = false;
        GameSystem::insideActive = {};
        GameTimer::insideActive = {};
        // Detached before the file is removed and before the store member is destroyed, so that
        // game code is not left pointing at it.
        f::useStore(nullptr);
        std::filesystem::remove(file);
        DataCenter::GlobalDataFloatTable.clear();
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
    }

    // Steps once so that objects just created or loaded are settled before the first line.
    // Starting the script runs its lines up to the first one that waits, so checks may follow
    // directly.
    void run(const std::string& text) {
        env.step();
        avg->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{"test", text}));
    }
    void waitForLoads() { test::waitForLoads(*scenes); }
    bool logged(const std::string& line) const {
        return std::find(storyLog.begin(), storyLog.end(), line) != storyLog.end();
    }

    hm::test::ManualWorld env;
    hm::Assets assets;
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hm-scene-cmd-" + std::to_string(::getpid()) + ".db");
    hm::platform::PrefStore store{file};
    hm::SceneManager* scenes;
    GameSystem* system;
    AVGSystem* avg;
    std::vector<std::string> storyLog;
};

TEST_F(StorySceneCommands, StoppedTimeHoldsThroughAFadeThatWaitsOnItsCallback) {
    // The four lines stop the clock, fade to black, fade back and start the clock. A fade holds
    // the script on its line, so the fade back cannot begin before the black is complete.
    run("［停止時間\n［變黑\n［還原\n［開始時間\n");
    EXPECT_TRUE(logged("變黑開始"));
    EXPECT_TRUE(avg->canNotOkToNext);
    // At 60 frames a second, 50 frames fall short of the one-second fade and the 60 after them
    // carry it past the end, all with the game clock stopped.
    env.step(50);
    EXPECT_FALSE(GameTimer::active()->Playing()) << "the game system must not undo a stopped clock";
    EXPECT_FALSE(logged("變黑完成")) << "half way through a one-second fade";
    env.step(60);
    EXPECT_TRUE(logged("變黑完成"));
    EXPECT_TRUE(logged("還原開始"));
    env.step(60);
    EXPECT_TRUE(logged("還原完成"));
    EXPECT_FALSE(avg->inProgress());
    env.step();
    EXPECT_TRUE(GameTimer::active()->Playing());
}

TEST_F(StorySceneCommands, AFadeOfAnEndedScriptDoesNotAdvanceTheNextOne) {
    // The fade needs about 60 frames, so after ten it is still running when its script is ended.
    run("［變黑\n舊的一句");
    env.step(10);
    avg->CallEnd();
    // The new script stands on the same line number the fade was started from.
    avg->StartStoryWithPlayers(std::make_shared<StoryTextResource>(StoryTextResource{"next", "［等待(幀)［1000\n新的一句"}));
    env.step(80);
    EXPECT_FALSE(logged("變黑完成"));
    EXPECT_EQ(avg->Index, 0);
    EXPECT_TRUE(avg->canNotOkToNext);
}

TEST_F(StorySceneCommands, ChapterAndReachedEpOnlyGrow) {
    GameManagerState::NowSaveBlockIndex = -1;
    // The stored value is 5 and the table offers 2, so the save must keep 5. With 7 in the table
    // the same command raises it.
    f::SaveFloat("ep", 5);
    DataCenter::GlobalDataFloatTable.set("ep", 2);
    run("［設定章節［3\n［存檔至雲端及本地\n");
    EXPECT_EQ(SaveSystem(-1).LoadChapter(), 3);
    EXPECT_FLOAT_EQ(f::LoadFloat("ep"), 5);
    DataCenter::GlobalDataFloatTable.set("ep", 7);
    run("［存檔至雲端及本地\n");
    EXPECT_FLOAT_EQ(f::LoadFloat("ep"), 7);
}

TEST_F(StorySceneCommands, ABadChapterIsAnErrorAndTheScriptGoesOn) {
    GameManagerState::NowSaveBlockIndex = -1;
    // There are two grounds for refusal: text that is not an integer, which covers 1e40 as well as
    // 2.5, and an integer outside 0 to 1000, where -1 and 1001 are the nearest misses.
    const std::pair<const char*, const char*> refused[] = {
        {"三", "章節不是整數"},        {"", "章節不是整數"},        {"2.5", "章節不是整數"},
        {"1e40", "章節不是整數"},      {"-1", "章節必須在0到1000之間"}, {"-999999", "章節必須在0到1000之間"},
        {"1001", "章節必須在0到1000之間"},
    };
    for (const auto& [argument, message] : refused) {
        hm::test::LogCapture log;
        // Each round starts from chapter 1, so a refused argument that was written all the same
        // would show.
        SaveSystem(-1).setChapter(1);
        run("［設定章節［" + std::string(argument) + "\n");
        EXPECT_EQ(SaveSystem(-1).LoadChapter(), 1) << argument;
        EXPECT_TRUE(log.contains(message)) << argument;
        EXPECT_FALSE(avg->inProgress());
    }
    // Both ends of the range are still accepted.
    for (int chapter : {0, 1000}) {
        run("［設定章節［" + std::to_string(chapter) + "\n");
        EXPECT_EQ(SaveSystem(-1).LoadChapter(), chapter);
    }
}

TEST_F(StorySceneCommands, EnterUsesAMatchingReadyPreloadAndForgetsAnotherOne) {
    struct Case {
        std::string preload;
        bool used;
    };
    // In the first round the preloaded scene is the one entered, so the held load is used. In the
    // second, start is preloaded but target entered, so the preload is dropped and target is
    // loaded afresh.
    for (const Case& c : {Case{"target", true}, Case{"start", false}}) {
        // The line that reports a used preload would otherwise remain from the first round and
        // spoil the second.
        storyLog.clear();
        run("［預讀場景［" + c.preload + "\n");
        waitForLoads();
        env.step();
        run("［進入場景［target\n");
        EXPECT_EQ(logged("(使用預讀場景)"), c.used) << c.preload;
        EXPECT_TRUE(story::ScenePreload::name().empty());
        // Allows up to five frames, since a held load and a fresh one need not switch on the same
        // frame.
        for (int i = 0; i < 5 && scene::Name() != "target"; ++i) {
            waitForLoads();
            env.step();
        }
        EXPECT_EQ(scene::Name(), "target") << c.preload;
        // The engine cannot cancel a held load, and one never activated is never freed: let the
        // forgotten one finish so the test does not leak.
        for (const auto& load : scenes->pendingLoads()) load->setAllowActivation(true);
        env.step();
        scenes->load("start");
    }
}

// Outside a level the story's save has no "saving" indicator of its own; a failure still reaches the
// screen, the script goes on, and the slot keeps the save before.
TEST_F(StorySceneCommands, ASaveOnAFullDiskIsShownAndTheScriptGoesOn) {
    GameManagerState::NowSaveBlockIndex = 4;
    // One flag, saved while there is room, gives slot 4 the earlier save that must survive.
    DataCenter::setOrAddValueForBoolTable("gate-open", true);
    ASSERT_TRUE(SaveSystem(4).Save());
    // Leaves 4096 bytes of growth. The 4000 flags below have names of at least six characters,
    // 24000 bytes or more in all, so the next save cannot fit.
    store.limitSize(static_cast<int64_t>(std::filesystem::file_size(file)) + 4096);
    for (int i = 0; i < 4000; ++i) DataCenter::setOrAddValueForBoolTable("room-" + std::to_string(i), true);

    std::string talk;
    // Takes the place of the fixture's observer. A talk line that arrives shows that the script
    // went past the failed save.
    avg->observer = [&talk](const StoryEvent& e) {
        if (e.kind == StoryEvent::Kind::Talk) talk = e.text;
    };
    run("［遊戲存檔並截圖\n林安：門後面還有聲音。\n");
    auto* notice = env.world.findObjectOfType<ScreenNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->lines(),
              std::vector<std::string>{"存檔失敗：磁碟空間不足。這個存檔位置保留上一次的存檔。"});
    EXPECT_NE(talk.find("門後面還有聲音"), std::string::npos) << talk;

    // A second store on the same file reads what is on disk, not what the first may hold in
    // memory. The table is emptied before the load, so the one entry found afterwards came from
    // the slot.
    hm::platform::PrefStore disk(file);
    f::useStore(&disk);
    DataCenter::GlobalDataBoolTable.clear();
    ASSERT_TRUE(SaveSystem(4).justLoad());
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.size(), 1u);
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.contains("gate-open"));
    // Put back before the local store goes out of scope, so that the save code does not keep a
    // pointer to it.
    f::useStore(&store);
    DataCenter::GlobalDataBoolTable.clear();
    GameManagerState::NowSaveBlockIndex = -1;
}

TEST_F(StorySceneCommands, EnteringAMissingSceneEndsAtTheStartScene) {
    // Leaves the start scene first, so that ending there is a real change.
    scenes->load("target");
    run("［進入場景［attic\n");
    for (int i = 0; i < 5 && scene::Name() != "start"; ++i) {
        waitForLoads();
        env.step();
    }
    EXPECT_EQ(scene::Name(), "start");
}

}  // namespace
}  // namespace game
