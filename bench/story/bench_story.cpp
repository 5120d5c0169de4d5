#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/script/classify.h"
#include "game/story/script/story_text.h"

namespace {

// Exactly 10,000 executed lines, a jump loop of 101 rounds, the last one a talk line.
std::string immediateScript() {
    std::string text = "［標記［迴圈\n";
    for (int i = 0; i < 96; ++i) text += "［數值［n［加［1\n";
    text += "［數值［圈［加［1\n［如果［數值［圈［小於［101\n［跳轉到［迴圈\n［如果結束\n";
    return text + "完";
}

// A start classifies every line and then runs them all within the call.
void BM_TenThousandImmediateLinesInOneStep(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    world.createScene("bench");
    auto& avg = *world.createObject("AVG").addComponent<game::AVGSystem>();
    auto story =
        std::make_shared<game::StoryTextResource>(game::StoryTextResource{"bench", immediateScript()});
    for (auto _ : state) {
        game::DataCenter::GlobalDataFloatTable.clear();
        avg.StartStoryWithPlayers(story);
        if (avg.textShower().debug_showText() != "完")
            state.SkipWithError("the script did not reach its talk line");
        state.PauseTiming();
        avg.End();
        // The runaway guard counts lines per frame step.
        clock.advance(1.0 / 60.0);
        world.tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenThousandImmediateLinesInOneStep)->Unit(benchmark::kMillisecond);

// Classifying one line against every keyword and the two patterns, over a mix of lines.
void BM_KeywordDispatchPerLine(benchmark::State& state) {
    const std::vector<std::string> lines = {
        "林安：澈，你真的在裡面嗎？",
        "［開啟［序章-見到小灰",
        "［如果［數值［油量［小於等於［1",
        "［清空紀錄狀態機Clip",
        "［等待可結束物件［鎖",
        "［小灰［面向左",
        "［還原狀態機Clip",
        "［跳轉到［呼喊",
        "＃ 註解",
        "［設定NPC站立動畫速度［周衡［1",
        "湖面結了冰，一點聲音也沒有。",
        "［門［翻轉左右",
    };
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::story::classifyLine(lines[i]));
        i = (i + 1) % lines.size();
    }
}
BENCHMARK(BM_KeywordDispatchPerLine);

}  // namespace
