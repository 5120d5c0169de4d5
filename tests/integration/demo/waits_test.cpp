#include <gtest/gtest.h>

#include "bot_run.h"

// The prologue's bot, played from the prologue's own title: the waits carry it through the gate's
// choice and the corridor without a frame count.
namespace demo_test {
namespace {

const std::string kFromPrologueTitle =
    "wait scene prologue-start within 600\n"
    "30 tap return\n"
    "include bots/prologue.txt\n"
    "exit 0\n";

TEST(BotWaits, ThePrologueBotPlaysThroughTheGateAndTheCorridorAndExits) {
    Home home("prologue");
    std::string bot = writeBot(home, "bot.txt", kFromPrologueTitle);
    GameRun run = play(home, "--headless --scene prologue-start --frames 20000 -log --input '" + bot + "'");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(missingInOrder(run.log, {"進入了新的場景[prologue-gate]", "出現選項", "讀取畫面載入[prologue-corridor]",
                                       "Save OK!", "設定章節2在-1", "遊戲關閉"}),
              "")
        << run.log;
    EXPECT_EQ(run.log.find("輸入腳本等待逾時"), std::string::npos);
    EXPECT_EQ(run.log.find("input script"), std::string::npos) << "a bad bot line";

    GameRun list = play(home, "saves list");
    EXPECT_NE(list.log.find("slot -1: chapter 2"), std::string::npos) << list.log;

    // Read at 30 characters a second the same bot takes longer, and still ends by its exit.
    Home slow("prologue-slow");
    GameRun paced = play(slow, "--headless --scene prologue-start --frames 40000 --reading-speed 30 --input '" + bot + "'");
    ASSERT_EQ(paced.status, 0) << paced.log;
    EXPECT_GT(framesPlayed(paced.log), framesPlayed(run.log) + 300);
}

// A first launch opens the language page on the device's language; the start bot keeps whichever it is
// and reaches the prologue (it once pressed a language where it meant OK on a Chinese machine).
TEST(BotWaits, TheStartBotReachesThePrologueWhateverTheDeviceLanguage) {
    struct Case {
        std::string environment, language;
    };
    for (const Case& c : {Case{"LANG=zh_TW.UTF-8 LC_ALL=zh_TW.UTF-8", "ChineseTraditional"},
                          Case{"LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8", "English"}}) {
        Home home("start-" + c.language);
        std::string bot = writeBot(home, "start.txt", "include bots/start-one-player.txt\nexit 0\n");
        GameRun run = play(home, "--headless --frames 6000 --input '" + bot + "'", c.environment);
        EXPECT_EQ(run.status, 0) << c.language << "\n" << run.log;
        EXPECT_NE(run.log.find("set lang:" + c.language), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("set lang:", run.log.find("set lang:") + 1), std::string::npos)
            << "the bot changed the language:\n" << run.log;
    }
}

TEST(BotWaits, AWaitThatNeverHoldsEndsTheRunWithCode3AndItsLine) {
    Home home("timeout");
    std::string bot = writeBot(home, "stuck.txt", "wait scene prologue-start within 600\nwait scene attic within 30\n");
    GameRun run = play(home, "--headless --scene prologue-start --frames 2000 --input '" + bot + "'");
    EXPECT_EQ(run.status, 3) << run.log;
    EXPECT_NE(run.log.find("輸入腳本等待逾時：" + bot + ":2 scene attic"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("遊戲關閉"), std::string::npos) << "the run shuts down as usual";
}

TEST(BotWaits, AScriptThatMeansToExitFailsWhenTheFrameLimitEndsIt) {
    Home home("limit");
    std::string bot = writeBot(home, "late.txt", "wait frames 500\nexit 0\n");
    GameRun run = play(home, "--headless --scene prologue-start --frames 100 --input '" + bot + "'");
    EXPECT_EQ(run.status, 4) << run.log;
}

}  // namespace
}  // namespace demo_test
