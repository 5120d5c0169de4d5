/*
 * Runs the saves tool as a separate process on a folder that real saves have filled, and checks
 * its output and exit codes. The fixture prepares two good slots and one with a wrong count. The
 * tool sees only the file, so whatever is changed must be flushed before it runs.
 */
#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "tests/game/saving/saving_fixture.h"
#include "tests/support/recorder.h"

namespace game::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs through a shell, so paths in args need their own quotes. The result keeps status -1 if the
// pipe cannot be opened or the tool dies by a signal, which no expected exit code equals. Error
// output is dropped; out holds standard output alone.
ToolRun runTool(const std::string& args) {
    ToolRun run;
    std::string command = std::string(HM_SAVES_TOOL) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SavesTool : public SavingTest {
  protected:
    void SetUp() override {
        SavingTest::SetUp();
        save(-1, "ward", {{"intro-seen", true}}, {{"ep", 1}}, 1);
        save(3, "cellar", {{"門:地下室", true}, {"", false}}, {{"ep", 4.5f}}, 4);
        // The listing needs the file to exist, not to be a decodable picture.
        std::ofstream(folder / "screen-3.png") << "png";
        save(5, "ward", {{"a", true}}, {}, 2);
        // Slot 5 stores one bool, at index 0, so a count of 7 makes reading stop at the missing
        // 1-key.
        store->setInt("save-block-5:global-data-bool-table-count", 7);
        store->flush();
    }
    void save(int slot, const char* scene, std::vector<std::pair<std::string, bool>> bools,
              std::vector<std::pair<std::string, float>> floats, int chapter) {
        // Each save gets a short-lived world of its own, since Save takes the scene name from the
        // active scene.
        hm::test::ManualWorld w;
        w.world.setActiveScene(w.world.createScene(scene, 0));
        DataCenter::GlobalDataBoolTable.clear();
        DataCenter::GlobalDataFloatTable.clear();
        for (auto& [k, v] : bools) DataCenter::GlobalDataBoolTable.add(k, v);
        for (auto& [k, v] : floats) DataCenter::GlobalDataFloatTable.add(k, v);
        ASSERT_TRUE(SaveSystem(slot).Save());
        SaveSystem(slot).setChapter(chapter);
    }
    std::string dataDir() const { return "--data-dir '" + folder.string() + "'"; }
};

TEST_F(SavesTool, ListsTheSlotsARunWrote) {
    ToolRun run = runTool("list " + dataDir());
    EXPECT_EQ(run.status, 0);
    // The slots come in numeric order, and a damaged one still shows its chapter without making
    // the listing fail.
    EXPECT_EQ(run.out,
              "slot -1: chapter 1, scene \"ward\", 2 entries (1 bool, 1 float), screenshot none\n"
              "slot 3: chapter 4, scene \"cellar\", 3 entries (2 bool, 1 float), screenshot " +
                  (folder / "screen-3.png").string() +
                  "\n"
                  "slot 5: chapter 2, scene unreadable (save-block-5:global-data-bool-table-1-key is "
                  "missing or of the wrong kind), screenshot none\n");
}

TEST_F(SavesTool, ShowsASlotsTablesAsJson) {
    ToolRun run = runTool("show 3 " + dataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    // ordered_json keeps the order of the text, so the dump below also checks the order of the
    // table.
    auto json = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(json["slot"], 3);
    EXPECT_EQ(json["chapter"], 4);
    EXPECT_EQ(json["scene"], "cellar");
    EXPECT_EQ(json["global-data-bool-table"].dump(), R"({"門:地下室":true,"":false})");
    EXPECT_EQ(json["global-data-float-table"]["ep"], 4.5);

    // 1 means the slot is damaged or absent; 2 means the command line itself is wrong.
    EXPECT_EQ(runTool("show 5 " + dataDir()).status, 1);
    EXPECT_EQ(runTool("show 8 " + dataDir()).status, 1);
    EXPECT_EQ(runTool("show x " + dataDir()).status, 2);
    EXPECT_EQ(runTool("remove 3 " + dataDir()).status, 2);
}

TEST_F(SavesTool, AnEmptyFolderHasNoSlots) {
    std::filesystem::path empty = folder / "empty";
    ToolRun run = runTool("list --data-dir '" + empty.string() + "'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "no saved slots in " + empty.string() + "\n");
    // Looking at a folder must not create a store in it.
    EXPECT_FALSE(std::filesystem::exists(empty / "preferences.sqlite"));
    EXPECT_EQ(runTool("show 0 --data-dir '" + empty.string() + "'").status, 1);
}

}  // namespace
}  // namespace game::test
