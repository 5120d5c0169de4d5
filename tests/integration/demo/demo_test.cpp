#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bot_run.h"

// The shipped demo bots, played from the logo to the ending's return to the start menu. Where the run
// ends, the test's own waits check the game's state (a wait that does not hold at once ends the run with
// code 3 and names its line); the saved slot is read back afterwards.
namespace demo_test {
namespace {

std::string shippedBot(const std::string& name) {
    std::ifstream in(HM_SOURCE_ASSETS "/bots/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shipped bot with its closing `exit 0` replaced by `checks` and an exit.
std::string withChecksAtTheEnd(const std::string& name, const std::string& checks) {
    std::string bot = shippedBot(name);
    size_t exit = bot.rfind("exit 0");
    EXPECT_NE(exit, std::string::npos) << name << " ends with exit 0";
    return bot.substr(0, exit) + checks + "exit 0\n";
}

// What every playthrough has done by the end: no catch on the tally, the ending reached, 第一章's station
// choice (call out) and the prologue's way in (the laundry chute).
const std::string kEndOfDemo =
    "wait switch 序章-走洗衣槽 within 1\n"
    "wait switch 第一章-出聲呼喚 within 1\n"
    "wait no-switch 第一章-靜靜等待 within 1\n"
    "wait switch 第二章-甩開蝕者 within 1\n"
    "wait switch 第二章-踏上冰面 within 1\n"
    "wait float ep == 3 within 1\n";

std::vector<std::string> sceneNames(const nlohmann::json& report) {
    std::vector<std::string> names;
    for (const auto& scene : report["scenes"]) names.push_back(scene["name"]);
    return names;
}

nlohmann::json readReport(const Home& home) {
    std::ifstream in(home.dir / "report.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

const std::vector<std::string> kChapterScenes = {"prologue-gate", "prologue-corridor", "ch1-east-wing",
                                                 "ch1-nurses-station", "ch2-kitchens", "ch2-boiler-room",
                                                 "ch2-ice-cellar", "ch2-lake-shore", "menu"};

struct Playthrough {
    std::string name, bot, checks;
    int slot;
};

void PrintTo(const Playthrough& p, std::ostream* out) { *out << p.name; }

class DemoBot : public ::testing::TestWithParam<Playthrough> {};

TEST_P(DemoBot, PlaysFromTheLogoToTheEndingAndSavesTheSlot) {
    const Playthrough& p = GetParam();
    Home home(p.name);
    std::string bot = writeBot(home, "bot.txt", withChecksAtTheEnd(p.bot, kEndOfDemo + p.checks));
    GameRun run = play(home, "--headless --frames 200000 --report '" + (home.dir / "report.json").string() +
                                 "' --input '" + bot + "'");
    ASSERT_EQ(run.status, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
    EXPECT_EQ(run.log.find("重載入場景"), std::string::npos) << "the bot was caught somewhere";

    nlohmann::json report = readReport(home);
    ASSERT_TRUE(report.is_object());
    std::vector<std::string> names = sceneNames(report);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"logo", "menu", "MainMenu"}));
    std::string order;
    for (const std::string& name : names) order += name + "\n";
    std::vector<std::string> chain;
    for (const std::string& name : kChapterScenes) chain.push_back(name + "\n");
    EXPECT_EQ(missingInOrder(order, chain), "") << order;
    EXPECT_EQ(names.back(), "menu");

    GameRun list = play(home, "saves list");
    EXPECT_NE(list.log.find("slot " + std::to_string(p.slot) + ": chapter 3"), std::string::npos) << list.log;
}

INSTANTIATE_TEST_SUITE_P(
    OneAndTwoPlayers, DemoBot,
    ::testing::Values(
        Playthrough{"one", "demo-one-player.txt",
                    "wait switch 第二章-說出林澈 within 1\nwait float GameManager.mode == 0 within 1\n", 0},
        Playthrough{"two", "demo-two-players.txt",
                    "wait switch 第二章-先問周衡 within 1\nwait float GameManager.mode == 1 within 1\n", 10}),
    [](const auto& info) { return info.param.name; });

TEST(DemoContinue, QuitAfterTheStationSaveThenContinueThatSlotToTheEnd) {
    Home home("continue");
    GameRun first = play(home, "--headless --frames 100000 --input '" HM_SOURCE_ASSETS "/bots/continue-first-run.txt'");
    ASSERT_EQ(first.status, 0) << first.log.substr(first.log.size() > 4000 ? first.log.size() - 4000 : 0);
    GameRun list = play(home, "saves list");
    EXPECT_NE(list.log.find("slot 0: chapter 2, scene \"ch1-nurses-station\""), std::string::npos) << list.log;

    std::string bot = writeBot(home, "second.txt", withChecksAtTheEnd("continue-second-run.txt", kEndOfDemo));
    GameRun second = play(home, "--headless --frames 100000 --report '" + (home.dir / "report.json").string() +
                                    "' --input '" + bot + "'");
    ASSERT_EQ(second.status, 0) << second.log.substr(second.log.size() > 4000 ? second.log.size() - 4000 : 0);
    std::vector<std::string> names = sceneNames(readReport(home));
    // The returning player meets no language page, and the slot resumes at the station, not at the start.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"logo", "menu", "MainMenu", "ch1-nurses-station"}));
    EXPECT_EQ(names.back(), "menu");
    list = play(home, "saves list");
    EXPECT_NE(list.log.find("slot 0: chapter 3"), std::string::npos) << list.log;
}

}  // namespace
}  // namespace demo_test
