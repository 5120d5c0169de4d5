/*
 * Plays the prologue in the real game executable, once for each way into the building, and checks
 * the slot it leaves behind. Every case gets its own home folder, which the play run fills and the
 * later "saves" commands read, so the play run has to come first. The log proves the order of
 * events, the slot's JSON proves which choice was stored, and SaveSystem, called inside the test
 * process, proves that the slot's picture can be loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/persistence/saving/SaveSystem.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a shell command line with the player's data folder moved by XDG_DATA_HOME; its status. The leak
// check's stop-the-world can fail on a heavily loaded machine at the end of these long runs; the demo's
// leaks are checked by game_plays_its_demo_with_no_arguments.
int run(const std::string& dataHome, const std::string& arguments, const std::filesystem::path& out) {
    // HOLLOWMERE_DATA_DIR is removed so that a value inherited from the caller's shell cannot
    // compete with XDG_DATA_HOME.
    std::string command = "cd '" HM_SOURCE_ASSETS "/..' && env -u HOLLOWMERE_DATA_DIR XDG_DATA_HOME='" +
                          dataHome +
                          "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" HM_GAME_EXE "' " +
                          arguments + " > '" + out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each fragment appears in the log, in this order.
void expectInOrder(const std::string& log, const std::vector<std::string>& fragments) {
    size_t at = 0;
    for (const std::string& fragment : fragments) {
        size_t found = log.find(fragment, at);
        // ASSERT leaves only this helper; the calling test carries on with its remaining checks.
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << fragment;
        at = found + fragment.size();
    }
}

struct Playthrough {
    std::string name;
    std::string input;  // empty: the prologue's own input script
    // Switch names: the saved slot must contain takenWay and must not contain otherWay.
    std::string takenWay, otherWay;
};

// CTest lists the case by name instead of its bytes.
void PrintTo(const Playthrough& playthrough, std::ostream* out) {
    *out << playthrough.name;
}

class PrologueTest : public ::testing::TestWithParam<Playthrough> {};

TEST_P(PrologueTest, PlaysFromTheTitleToTheEndAndLeavesASavedSlot) {
    const Playthrough& p = GetParam();
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("hm-prologue-" + p.name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::string input = HM_SOURCE_ASSETS "/story/prologue/headless-input.txt";
    if (!p.input.empty()) {
        input = (home / "input.txt").string();
        std::ofstream(input) << p.input;
    }

    ASSERT_EQ(run(home.string(),
                  "--headless --scene prologue-start --frames 2400 -log --screenshot '" +
                      (home / "last.png").string() + "' --input '" + input + "'",
                  home / "play.txt"),
              0)
        << readFile(home / "play.txt");
    std::string log = readFile(home / "play.txt");
    // The order runs from the gate's choice through the loading scene to the corridor, then the
    // save, and last the next chapter's scene.
    expectInOrder(log, {"進入了新的場景[prologue-gate]", "開始故事::gate", "出現選項", "變黑完成",
                        "轉場到[loading]", "讀取畫面載入[prologue-corridor]", "開始故事::corridor",
                        "Save OK!", "設定章節2在-1", "進入了新的場景[ch1-east-wing]"});
    // -log shows the save's debug lines, which a plain run keeps off the terminal.
    EXPECT_NE(log.find("[debug] Save>"), std::string::npos);

    ASSERT_EQ(run(home.string(), "saves list", home / "list.txt"), 0);
    std::string list = readFile(home / "list.txt");
    EXPECT_NE(list.find("slot -1: chapter 2, scene \"ch1-east-wing\""), std::string::npos) << list;
    // The double dash comes from the slot number: "screen-" followed by -1.
    EXPECT_NE(list.find((home / "hollowmere" / "screen--1.png").string()), std::string::npos) << list;

    ASSERT_EQ(run(home.string(), "saves show -1", home / "show.txt"), 0);
    auto slot = nlohmann::json::parse(readFile(home / "show.txt"), nullptr, false);
    ASSERT_TRUE(slot.is_object()) << readFile(home / "show.txt");
    // Searching the whole dump finds a switch wherever the slot keeps it. dump() leaves UTF-8
    // unescaped by default, so the Chinese names match as written.
    std::string dump = slot.dump();
    EXPECT_NE(dump.find(p.takenWay), std::string::npos) << dump;
    EXPECT_EQ(dump.find(p.otherWay), std::string::npos) << dump;

    ::setenv("HOLLOWMERE_DATA_DIR", (home / "hollowmere").c_str(), 1);
    // This call runs in the test process, which lacks the XDG_DATA_HOME given to the game, so the
    // variable set around it names the slot's folder directly.
    auto image = game::SaveSystem(-1).LoadScreenImage();
    ::unsetenv("HOLLOWMERE_DATA_DIR");
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(image->width, 0);
    // Four bytes for each pixel: an image of 2 by 3 needs 24.
    EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width * image->height * 4));
    // A failed ASSERT returns before this line and leaves the folder with its logs in place.
    std::filesystem::remove_all(home);
}

std::string chooseFrontDoor() {
    std::string input;
    // Taps return at 30, 50, up to 1990 and 1 ten frames after each, the last at 2000, inside the
    // run's 2400 frames. Repeating both keys means the script need not know the frame at which the
    // choice appears.
    for (int frame = 30; frame < 2000; frame += 20) {
        input += std::to_string(frame) + " tap return\n" + std::to_string(frame + 10) + " tap 1\n";
    }
    return input;
}

// The two cases mirror each other, so each switch is checked once as present and once as absent.
INSTANTIATE_TEST_SUITE_P(BothWaysIn, PrologueTest,
                         ::testing::Values(Playthrough{"laundry", "", "序章-走洗衣槽", "序章-走正門"},
                                           Playthrough{"front", chooseFrontDoor(), "序章-走正門",
                                                       "序章-走洗衣槽"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
