/*
 * Plays two levels that save themselves on start, throws away the in-memory tables, restores slot
 * 0 from what is on disk, then runs the saves tool on the same folder. Saving happens inside a
 * behaviour's start(), so it takes a world step after a scene load. The fixture queues each
 * screenshot request and answers it in step() once the world has stepped, as a renderer finishing
 * a frame would. The second half reads through another store connection, so only committed data
 * counts.
 */
#include <stb/stb_image_write.h>
#include <stdio.h>
#include <sys/wait.h>

#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/saving/PendingSaveFlush.h"
#include "game/persistence/saving/SaveBox1.h"
#include "game/persistence/saving/Storage.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/support/recorder.h"

namespace game::test {

// What a level's entry sequence does: mark the level visited, then save the slot with a screenshot.
class SaveSlotOnStart : public hm::Behaviour {
    HM_TYPE(SaveSlotOnStart)
    static void reflect(hm::TypeBuilder<SaveSlotOnStart>& t) {
        t.field("slot", &SaveSlotOnStart::slot).field("flag", &SaveSlotOnStart::flag);
    }
    int slot = 0;
    std::string flag;
    void start() override {
        DataCenter::setOrAddValueForBoolTable(flag, true);
        // ep counts level entries: it is 1 when ward saves and 2 when cellar does, so a loaded
        // slot shows at which entry it was written.
        DataCenter::setOrAddValueForFloatTable("ep", DataCenter::getOrAdd0FromFloatTable("ep") + 1);
        SaveSystem s(slot);
        s.Save();
        s.SaveScreen();
    }
};
HM_REGISTER(SaveSlotOnStart, "SaveSlotOnStart")

namespace {

class HeadlessSave : public SavingTest {
  protected:
    void SetUp() override {
        SavingTest::SetUp();
        scenes = &w.world.addSystem<hm::SceneManager>(w.world, assets);
        ASSERT_TRUE(scenes->loadBuildList("scenes/build.json"));
        PendingSaveFlush::install(w.world);
        // The renderer writes the picture when the frame has been drawn: here, at the next step.
        SaveSystem::hooks().captureScreen = [this](const std::filesystem::path& png,
                                                   std::function<void(bool)> done) {
            captures.emplace_back(png, std::move(done));
        };
        SaveSystem::hooks().screenSize = [] { return std::pair{320, 180}; };
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            w.step();
            // Requests arrive from start() during w.step(), so they are answered afterwards. The
            // stride of 8 is 2 pixels of 4 bytes, and a write that returns 0 is passed on as a
            // failed capture.
            for (auto& [png, done] : captures) {
                uint8_t pixels[2 * 2 * 4] = {};
                done(stbi_write_png(png.c_str(), 2, 2, 4, pixels, 8) != 0);
            }
            captures.clear();
        }
    }

    // Declared before w, so it outlives the world whose SceneManager is built with it.
    hm::Assets assets{std::filesystem::path(HM_FIXTURES) / "saving"};
    hm::test::ManualWorld w;
    hm::SceneManager* scenes = nullptr;
    std::vector<std::pair<std::filesystem::path, std::function<void(bool)>>> captures;
};

TEST_F(HeadlessSave, LevelsSaveTheRunIsInterruptedAndTheSlotLoadsBackItsScene) {
    ASSERT_NE(scenes->load("ward"), nullptr);
    step(3);
    ASSERT_NE(scenes->load("cellar"), nullptr);
    step(3);
    EXPECT_TRUE(DataCenter::GlobalDataBoolTable.contains("cellar-visited"));
    EXPECT_EQ(DataCenter::GlobalDataFloatTable.at("ep"), 2.0f);

    // The game stops without any further flush: the store is read back from disk as it is.
    auto crashed = onDisk();
    f::useStore(crashed.get());
    DataCenter::GlobalDataBoolTable.clear();
    DataCenter::GlobalDataFloatTable.clear();
    // Live data that the load has to replace, not merge with.
    DataCenter::GlobalDataBoolTable.add("unsaved", true);

    SaveSystem ward(0);
    EXPECT_EQ(ward.LoadScreenImage()->width, 2);
    ASSERT_TRUE(ward.LoadAndRun());
    // Ward saved before cellar was entered, so neither cellar-visited nor an ep of 2 may appear.
    EXPECT_EQ(entries(DataCenter::GlobalDataBoolTable),
              (std::vector<std::pair<std::string, bool>>{{"ward-visited", true}}));
    EXPECT_EQ(entries(DataCenter::GlobalDataFloatTable),
              (std::vector<std::pair<std::string, float>>{{"ep", 1.0f}}));
    ASSERT_NE(w.world.activeScene(), nullptr);
    EXPECT_EQ(w.world.activeScene()->name(), "ward");
    step(2);
    EXPECT_GE(static_cast<int32_t>(f::intBook["OpenGameCount"]), 1);
    auto* watch = w.world.findObjectOfType<Storage>();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->DebugMode);
    EXPECT_GT(watch->LoadCount, 0);

    // The two-player slot of the cellar is there too, and the tool sees both.
    EXPECT_TRUE(SaveSystem(10).IsExit());
    std::string command = std::string(HM_SAVES_TOOL) + " list --data-dir '" + folder.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[1024];
    // The pipe is read to its end before pclose, so the tool cannot block on a full pipe while the
    // test waits for it.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 0);
    EXPECT_NE(out.find("slot 0: chapter 0, scene \"ward\", 2 entries (1 bool, 1 float), screenshot " +
                       (folder / "screen-0.png").string()),
              std::string::npos)
        << out;
    // ward-visited, cellar-visited and ep make the 3 entries.
    EXPECT_NE(out.find("slot 10: chapter 0, scene \"cellar\", 3 entries (2 bool, 1 float)"),
              std::string::npos)
        << out;
    // crashed is destroyed when this body returns, before TearDown runs, so f has to point at the
    // fixture's store again.
    f::useStore(store.get());
}

}  // namespace
}  // namespace game::test
