/*
 * Checks what happens to writes still held in memory after a save, how saves are removed, and how
 * SaveHub forwards its calls. The fixture makes one save, after which InTimeSave is off, so later
 * writes through the f books stay pending until something flushes them. The tests then look at the
 * file through onDisk to see which keys arrived or disappeared.
 */
#include "engine/core/world.h"
#include "game/persistence/saving/PendingSaveFlush.h"
#include "game/persistence/saving/RemoveSaveData.h"
#include "game/persistence/saving/SaveHub.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/support/recorder.h"

#include <fstream>

namespace game::test {
namespace {

class AfterSaving : public SavingTest {
  protected:
    void SetUp() override {
        SavingTest::SetUp();
        w.world.setActiveScene(w.world.createScene("ward", 0));
        DataCenter::GlobalDataBoolTable.add("door", true);
        ASSERT_TRUE(SaveSystem(0).Save());
        // A precondition for the flush test: with immediate saving on, its keys would reach the
        // disk without any flush.
        ASSERT_FALSE(f::InTimeSave);
    }
    hm::test::ManualWorld w;
};

TEST_F(AfterSaving, PendingWritesAreFlushedOnSceneChangePauseFocusLossAndQuit) {
    // The first save put the flusher in place; installing again finds it.
    auto* flusher = w.world.findObjectOfType<PendingSaveFlush>(true);
    ASSERT_NE(flusher, nullptr);
    EXPECT_EQ(&PendingSaveFlush::install(w.world), flusher);
    w.step();

    struct Moment {
        const char* what;
        std::function<void()> happen;
    };
    std::vector<Moment> moments = {
        {"scene change",
         [&] {
             w.world.setActiveScene(w.world.createScene("cellar", 1));
             w.step();
         }},
        {"pause", [&] { w.world.applicationPause(true); }},
        {"focus loss", [&] { w.world.applicationFocus(false); }},
        {"quit", [&] { w.world.applicationQuit(); }},
    };
    int n = 0;
    for (const Moment& m : moments) {
        // Each moment gets its own key and number, so a flush from an earlier moment cannot make a
        // later one pass.
        std::string key = std::string("setting-") + m.what;
        f::intBook[key] = ++n;
        // An ordinary frame must not flush; the check after it shows that the write is still
        // pending.
        w.step();
        EXPECT_FALSE(onDisk()->hasKey(key)) << m.what;
        m.happen();
        EXPECT_EQ(onDisk()->getInt(key), n) << m.what;
    }
}

TEST_F(AfterSaving, RemovingSavesAsksFirstThenDeletesSavesAndPicturesButKeepsSettings) {
    std::ofstream(folder / "screen-0.png") << "png";
    std::ofstream(folder / "screen-12.png") << "png";
    std::ofstream(folder / "notes.txt") << "kept";
    f::intBook["play-count"] = 3;
    f::floatBook["SystemSettingz.Volume"] = 0.25f;
    f::floatBook["ep"] = 2;
    int restarts = 0;
    // Counts restarts in place of reloading a scene. The lambda refers to a local variable, so the
    // hook is cleared at the end of the test.
    RemoveSaveData::restartScene() = [&] { ++restarts; };
    auto& button = *w.world.createObject("Remove").addComponent<RemoveSaveData>();

    hm::test::LogCapture log;
    button.removeSaveData();
    EXPECT_TRUE(button.waitingForConfirmation());
    EXPECT_TRUE(SaveSystem(0).IsExit());
    EXPECT_EQ(restarts, 0);

    // Too late: the question is asked again.
    w.step(40, 0.1);
    EXPECT_FALSE(button.waitingForConfirmation());
    // 40 steps of 0.1 seconds let the first question lapse, so this press only asks again and the
    // slot survives.
    button.removeSaveData();
    EXPECT_TRUE(SaveSystem(0).IsExit());

    // The second press, within the waiting time, deletes. It goes through the method's name
    // instead of a direct call, so renaming the method without its registration would fail here.
    button.call("removeSaveData");
    EXPECT_FALSE(SaveSystem(0).IsExit());
    EXPECT_TRUE(log.contains("刪除存檔了"));
    EXPECT_EQ(restarts, 1);
    auto disk = onDisk();
    EXPECT_FALSE(disk->hasKey("save-block-0:exist"));
    EXPECT_FALSE(disk->hasKey("save-block-0:Chapter"));
    EXPECT_FALSE(disk->hasKey("save-block-0:global-data-bool-table-0-key"));
    // "ep" is progress and goes with the saves, although it was written through the same book as
    // the volume, which is kept.
    EXPECT_FALSE(disk->hasKey("ep"));
    EXPECT_EQ(disk->getInt("play-count"), 3);
    EXPECT_FLOAT_EQ(disk->getFloat("SystemSettingz.Volume"), 0.25f);
    EXPECT_FALSE(std::filesystem::exists(folder / "screen-0.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "screen-12.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
    RemoveSaveData::restartScene() = nullptr;
}

TEST(SaveHubTest, DoesNothingWithoutAServiceAndCallsTheActiveOne) {
    // With no callbacks installed both calls must return quietly.
    SaveHub::save();
    SaveHub::load();
    int saves = 0, loads = 0;
    SaveHub::service() = {[&] { ++saves; }, [&] { ++loads; }};
    SaveHub::save();
    SaveHub::load();
    SaveHub::load();
    // One save and two loads give different counts, so swapped callbacks would be noticed.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(loads, 2);
    // The callbacks refer to local counters and must not outlive this test.
    SaveHub::service() = {};
}

}  // namespace
}  // namespace game::test
