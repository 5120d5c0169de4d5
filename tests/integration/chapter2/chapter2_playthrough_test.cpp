// 第二章 as a player meets it: a slot saved where 第一章 hands over (one or two players, either of its
// choices), continued from the slot menu, and the chapter's bot played to the chapter page. The scene
// order, the choices' flags, the tally, the items and the saved slot are checked at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/pref_store.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/slot_content.h"
#include "tests/support/recorder.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Playthrough {
    std::string name;
    std::string bot;
    int slot;
    int mode;                        // "GameManager.mode": 0 one player, 1 two
    std::string chapterOneChoice;    // the switch 第一章 left
    std::string meetingChoice;       // what she said first to 周衡
    std::string otherMeetingChoice;
};

void PrintTo(const Playthrough& p, std::ostream* out) {
    *out << p.name;
}

// The slot as 第一章 leaves it: saved at the way down to the kitchens, chapter 2, one catch on the tally.
void saveHandOver(const fs::path& data, const Playthrough& p) {
    hm::platform::setDataFolderOverride(data);
    auto store = std::make_unique<hm::platform::PrefStore>(data / "preferences.sqlite");
    game::f::useStore(store.get());
    hm::test::ManualWorld w;
    w.world.setActiveScene(w.world.createScene("ch2-kitchens"));
    game::DataCenter::GlobalDataBoolTable.clear();
    game::DataCenter::GlobalDataFloatTable.clear();
    game::DataCenter::setOrAddValueForFloatTable("GameManager.mode", static_cast<float>(p.mode));
    game::DataCenter::setOrAddValueForFloatTable("ep", 2);
    game::DataCenter::setOrAddValueForFloatTable("ghoul-kill", 1);
    game::DataCenter::setOrAddValueForBoolTable("序章-走正門", true);
    game::DataCenter::setOrAddValueForBoolTable(p.chapterOneChoice, true);
    game::SaveSystem slot(p.slot);
    ASSERT_TRUE(slot.Save());
    ASSERT_TRUE(slot.setChapter(2));
    game::f::useStore(nullptr);
    store.reset();
    game::DataCenter::GlobalDataBoolTable.clear();
    game::DataCenter::GlobalDataFloatTable.clear();
}

// From the title: 開始, the one- or two-player slots, continue the first tile, then the chapter's bot.
std::string continueThenPlay(const Playthrough& p) {
    std::string script =
        "wait scene MainMenu within 900\n"
        "wait object MainMenu/Title within 600\n"
        "40 tap return\n"
        "wait object MainMenu/StartPanel within 600\n"
        "40 tap down\n";
    if (p.mode == 1) script += "50 tap down\n";
    script +=
        "60 tap return\n"
        "wait object MainMenu/ContinueArea within 600\n"
        "40 tap return\n"
        "include " + p.bot + "\n"
        "wait scene menu within 600\n"
        "60 exit\n";
    return script;
}

class ChapterTwoTest : public ::testing::TestWithParam<Playthrough> {};

TEST_P(ChapterTwoTest, PlaysFromTheKitchensToTheLakeAndSavesChapterThree) {
    const Playthrough& p = GetParam();
    fs::path home = fs::temp_directory_path() / ("hm-chapter2-" + p.name + "-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "data");
    saveHandOver(home / "data", p);
    fs::path input = home / "input.txt";
    std::ofstream(input) << continueThenPlay(p);

    // The leak check's stop-the-world can fail on a loaded machine at the end of a long run; the demo
    // test checks the game for leaks.
    std::string command = "cd '" HM_SOURCE_ASSETS "/..' && SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" HM_GAME_EXE
                          "' --headless --data-dir '" + (home / "data").string() + "' --scene MainMenu --frames 90000 -log --input '" +
                          input.string() + "' > '" + (home / "play.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::string log = readFile(home / "play.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);

    // The continue loads the kitchens without a scene-change line; its script marks it.
    size_t at = log.find("開始故事::kitchens");
    ASSERT_NE(at, std::string::npos) << "the slot did not continue into the kitchens";
    for (const char* scene : {"ch2-boiler-works", "ch2-meeting", "ch2-boiler-room", "ch2-ice-cellar", "ch2-lake-shore",
                              "menu"}) {
        size_t found = log.find("進入了新的場景[" + std::string(scene) + "]", at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << scene;
        at = found;
    }
    EXPECT_EQ(log.find("重載入場景"), std::string::npos) << "the bot was caught somewhere";
    EXPECT_EQ(log.find("輸入腳本"), std::string::npos) << "a bad or timed-out bot line";

    hm::platform::setDataFolderOverride(home / "data");
    auto store = std::make_unique<hm::platform::PrefStore>(home / "data" / "preferences.sqlite");
    game::f::useStore(store.get());
    std::string why;
    auto saved = game::readSlot(p.slot, nullptr, why);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(saved->sceneName, "ch2-lake-shore");
    EXPECT_EQ(game::SaveSystem(p.slot).LoadChapter(), 3);
    auto on = [&](const std::string& key) {
        const bool* value = saved->boolTable.find(key);
        return value && *value;
    };
    for (const std::string& flag : {std::string("第二章-逃過鼠王"), std::string("第二章-下到鍋爐房"), p.meetingChoice,
                                    std::string("第二章-打開冰窖"), std::string("第二章-甩開蝕者"),
                                    std::string("第二章-踏上冰面"), p.chapterOneChoice}) {
        EXPECT_TRUE(on(flag)) << flag;
    }
    EXPECT_FALSE(on(p.otherMeetingChoice));
    auto number = [&](const std::string& key) {
        const float* value = saved->floatTable.find(key);
        return value ? *value : -1.0f;
    };
    EXPECT_EQ(number("ep"), 3);
    EXPECT_EQ(number("GameManager.mode"), p.mode);
    EXPECT_EQ(number("ghoul-kill"), 1) << "the tally 第一章 left";
    bool hasKey = false;
    for (const auto& [key, value] : saved->floatTable) hasKey |= key.ends_with(":cellar-key") && value == 1;
    EXPECT_TRUE(hasKey) << "林安 carries the cellar key 周衡 gave her";
    game::f::useStore(nullptr);
    store.reset();
    if (!HasFailure()) fs::remove_all(home);  // kept to look into otherwise
}

INSTANTIATE_TEST_SUITE_P(
    OneAndTwoPlayers, ChapterTwoTest,
    ::testing::Values(Playthrough{"one_player", "bots/chapter-2-one-player.txt", 0, 0, "第一章-出聲呼喚",
                                  "第二章-說出林澈", "第二章-先問周衡"},
                      Playthrough{"two_players", "bots/chapter-2-two-players.txt", 10, 1, "第一章-靜靜等待",
                                  "第二章-先問周衡", "第二章-說出林澈"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
