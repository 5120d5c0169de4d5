/*
 * Damages the game's content or fills up its save store, then plays on and checks three things:
 * the scene the game ends in, the lines it logs and the notice it draws. Each case spoils its file
 * before the game gets to load it, steps a fixed number of frames and reads the notice back from
 * the render passes of the last one. The fixture owns the store, while the save code reaches it
 * through f::useStore, so the store must be attached before anything saves and detached before it
 * is destroyed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/engine_setup.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/scenes/scene.h"
#include "game/story/many_avg_manager.h"
#include "tests/game/scenes/wait_for_loads.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

// The iterator pair picks the string's range constructor, so zero bytes and line ends are kept as
// they are. A file that cannot be opened gives an empty string.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void cutInHalf(const std::filesystem::path& file) {
    // The whole file is read before it is opened again with trunc, which empties it. A file of 101
    // bytes keeps its first 50.
    std::string bytes = readBytes(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
}

// A copy of the game's content, one file of which a case damages, played from the title with the
// game's own engine set-up, a fresh data folder and the prologue's confirm key.
class BrokenContent : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place and returns the same buffer, so the pattern has to
        // be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-broken-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::filesystem::copy(HM_SOURCE_ASSETS, folder / "content", std::filesystem::copy_options::recursive);
        std::filesystem::create_directory(folder / "data");
        // The data folder and the content root are redirected before the store is opened and the
        // systems are installed, so that the run works on the copies.
        hm::platform::setDataFolderOverride(folder / "data");
        hm::Assets::setMainRoot(folder / "content");
        store = std::make_unique<hm::platform::PrefStore>(folder / "data/preferences.sqlite");
        f::useStore(store.get());
        app::installSystems(w.world, nullptr, true);
        scenes = w.world.system<hm::SceneManager>();
        ASSERT_TRUE(scenes->loadBuildList());
    }
    void TearDown() override {
        // Detached before the reset, because f was given a plain pointer to a store that the
        // fixture owns.
        f::useStore(nullptr);
        store.reset();
        f::InTimeSave = true;
        f::DebugMode = false;
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        SaveSystem::hooks() = {};
        hm::Assets::setMainRoot(hm::Assets::defaultRoot());
        hm::platform::setDataFolderOverride({});
        // With an error code remove_all reports a failure without throwing, so a folder that
        // cannot be removed does not fail the case.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path content(const std::string& path) const { return folder / "content" / path; }

    // The prologue's own title, then the confirm key that starts it.
    void startAndConfirm() {
        ASSERT_NE(scenes->load("prologue-start"), nullptr);
        w.world.system<hm::input::Input>()->play(hm::input::parseInputScript("20 tap return\n", "confirm"));
        step(40);
    }
    // Loads are waited for after every frame, so the frame counts in the cases do not depend on
    // how long a load takes.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            w.step();
            waitForLoads(*scenes);
        }
    }
    std::string activeScene() const { return w.world.activeScene() ? w.world.activeScene()->name() : ""; }

    // The notice's text as the last frame drew it; empty when it was not drawn.
    std::string drawnNotice() const {
        auto* notice = w.world.findObjectOfType<ScreenNotice>(true);
        if (!notice || !notice->textWidget()) return {};
        auto* render = w.world.system<hm::render::RenderSystem>();
        // The cast is unchecked: it relies on the systems having been installed with the null
        // device. Asking the passes who drew in them tells a notice that was on screen from one
        // that merely holds text.
        const auto& device = static_cast<const hm::render::NullDevice&>(render->device());
        for (const auto& pass : device.passes()) {
            if (std::find(pass.owners.begin(), pass.owners.end(), notice->textWidget()) !=
                pass.owners.end()) {
                return notice->textWidget()->text;
            }
        }
        return {};
    }

    std::filesystem::path folder;
    std::unique_ptr<hm::platform::PrefStore> store;
    hm::test::ManualWorld w;
    hm::SceneManager* scenes = nullptr;
};

TEST_F(BrokenContent, ASceneCutInHalfEndsAtTheStartSceneWithANotice) {
    cutInHalf(content("scenes/prologue-gate.json"));
    hm::test::LogCapture log;
    startAndConfirm();
    step(20);
    EXPECT_EQ(activeScene(), "logo");
    EXPECT_TRUE(log.contains("scenes/prologue-gate.json: not valid JSON"));
    EXPECT_TRUE(log.contains("場景[prologue-gate]無法進入，回到開始場景。"));
    EXPECT_EQ(drawnNotice(), "無法載入場景「prologue-gate」，回到開始畫面。");
}

TEST_F(BrokenContent, WhenTheStartSceneIsBrokenTooTheGameStaysWhereItIs) {
    startAndConfirm();
    ASSERT_EQ(activeScene(), "prologue-gate");
    // Both files are cut only after the gate has been entered, so the way there still works. The
    // corridor fails first and then logo, the scene to fall back to.
    cutInHalf(content("scenes/logo.json"));
    cutInHalf(content("scenes/prologue-corridor.json"));
    hm::test::LogCapture log;
    // Go returns true even though the scene file is broken; the failure shows only during the
    // frames that follow.
    ASSERT_TRUE(scene::Go("prologue-corridor"));
    step(120);
    EXPECT_EQ(activeScene(), "prologue-gate");
    // Exactly one line in 120 frames: the failed return to the start scene is not tried again and
    // again.
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const std::string& line) { return line.find("開始場景[logo]") != line.npos; }),
              1);
    EXPECT_NE(drawnNotice().find("無法載入開始場景「logo」"), std::string::npos) << drawnNotice();
}

// The level's autosave after it is entered, with the disk full: the player is told, and the slot keeps
// the save before.
TEST_F(BrokenContent, ALevelsAutosaveOnAFullDiskIsShownAndTheSlotKeepsItsLastSave) {
    hm::Scene& before = w.world.createScene("prologue-corridor");
    w.world.setActiveScene(before);
    // This flag is the whole content of the good save. It is what the slot must still hold at the
    // end.
    DataCenter::setOrAddValueForBoolTable("序章-走洗衣槽", true);
    ASSERT_TRUE(SaveSystem(-1).Save());
    // The store may grow by 4096 bytes from here. The 4000 keys added next come to 42,890 bytes of
    // key text alone, so the next save cannot fit.
    store->limitSize(static_cast<int64_t>(std::filesystem::file_size(folder / "data/preferences.sqlite")) +
                     4096);
    for (int i = 0; i < 4000; ++i) DataCenter::setOrAddValueForBoolTable("boiler-" + std::to_string(i), true);

    ASSERT_NE(scenes->load("player-level"), nullptr);
    hm::test::LogCapture log;
    step(150);
    EXPECT_TRUE(log.contains("-1- Save failed"));
    EXPECT_EQ(drawnNotice(), "存檔失敗：磁碟空間不足。這個存檔位置保留上一次的存檔。");

    // A second store on the same file reads what is on the disk, not what the first one may hold
    // in memory. The table is cleared before loading, so a size of 1 means that none of the 4000
    // later flags were written.
    hm::platform::PrefStore disk(folder / "data/preferences.sqlite");
    f::useStore(&disk);
    DataCenter::GlobalDataBoolTable.clear();
    ASSERT_TRUE(SaveSystem(-1).justLoad());
    EXPECT_EQ(DataCenter::GlobalDataBoolTable.size(), 1u);
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.contains("序章-走洗衣槽"));
    // disk is a local and ends with this test, so f is pointed back at the fixture's store.
    f::useStore(store.get());
}

// One row is a file to remove with the exact log line and notice that its absence must produce.
// PrintTo makes gtest show the row's name and not its raw bytes.
struct MissingStoryPart {
    const char* name;
    const char* file;
    const char* logLine;
    const char* notice;
    friend void PrintTo(const MissingStoryPart& c, std::ostream* out) { *out << c.name; }
};

class MissingStory : public BrokenContent, public ::testing::WithParamInterface<MissingStoryPart> {};

// The gate's opening story cannot run: it ends at once (nothing is left waiting on it), and the player
// is told.
TEST_P(MissingStory, EndsAtOnceWithANotice) {
    std::filesystem::remove(content(GetParam().file));
    hm::test::LogCapture log;
    startAndConfirm();
    step(5);
    EXPECT_EQ(activeScene(), "prologue-gate");
    EXPECT_TRUE(log.contains(GetParam().logLine));
    EXPECT_EQ(drawnNotice(), GetParam().notice);
    ManyAvgManager* manager = ManyAvgManager::active();
    ASSERT_NE(manager, nullptr);
    // The runner may be null here, as when the dialogue template was removed and no big runner was
    // made. Then there is nothing that could still be in progress.
    if (AVGSystem* big = manager->GetBigAvg()) {
        EXPECT_FALSE(big->inProgress());
    }
}

// Both rows stop the same story for different reasons: one has no script, the other no dialogue to
// show it in. The name field becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Parts, MissingStory,
    ::testing::Values(MissingStoryPart{"Script", "story/prologue/gate.txt",
                                       "找不到劇本[story/prologue/gate.txt]，故事直接結束",
                                       "找不到劇本「story/prologue/gate.txt」，這段故事無法播放。"},
                      MissingStoryPart{"DialogueTemplate", "templates/dialogue/big-dialogue.json",
                                       "沒有ManyAvgManager.big，無法開始story/prologue/gate.txt",
                                       "對話框沒有載入，故事「story/prologue/gate.txt」無法播放。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
