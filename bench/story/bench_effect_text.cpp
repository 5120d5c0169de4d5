/*
 * Times three stages of the effect text code: measuring boxes and moving split words, revealing a
 * text step by step, and parsing markup. The first two call useSystemFont before they do any work,
 * so they run with a real font when one loads. The reveal benchmark builds a small world with a
 * canvas and drives the shower by hand, reading the process-wide allocation count around the
 * update call. The parsing benchmark runs four input sizes and fits the times to a linear curve.
 */
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/story/effect/effect_text_shower.h"
#include "game/story/effect/markup.h"
#include "game/story/effect/qiv_effect_text_script.h"
#include "game/story/effect/word_break.h"

namespace {

// About 200 boxes: Traditional Chinese with Latin words, as a long talk line would be.
const char* kLine =
    "林安：門牌上還留著舊字：EAST WING – STAFF ONLY. Please return all keys to the nurses' station "
    "before nightfall. 字跡被湖水泡得發脹，［red］她［reset-color］用手指慢慢描過去。The lamp flickers "
    "twice, then holds. 走廊盡頭傳來拖行的聲音，像是有人把一張椅子推過結冰的地板。";

// The flag is set before the load, so a failed load is not tried again and the default font then
// stays as it was.
void useSystemFont() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (auto font = hm::render::loadSystemFont()) hm::render::setDefaultFont(std::move(font));
}

// Measuring the boxes with the real font and moving split words, over a fresh copy each time.
void BM_WordBreak200Boxes(benchmark::State& state) {
    useSystemFont();
    game::MarkupState markup;
    std::vector<game::EffectBox> parsed;
    game::parseEffectText(
        kLine, U"\r", markup, [](const std::string&) { return false; }, parsed);
    std::vector<game::EffectBox> boxes;
    std::vector<float> widths;
    for (auto _ : state) {
        // The copy is inside the timed loop, so its cost is part of the result. Both vectors live
        // outside the loop to keep their capacity between passes.
        boxes = parsed;
        game::EffectTextShower::measureBoxes(boxes, widths);
        game::insertGoodNewLineForWordBreak(boxes, widths, 788.0f);
        benchmark::DoNotOptimize(boxes.data());
    }
    state.counters["boxes"] = static_cast<double>(parsed.size());
}
BENCHMARK(BM_WordBreak200Boxes)->Unit(benchmark::kMicrosecond);

// The reveal's frame step with pooled widgets, after one warm-up text filled the pool.
void BM_RevealFrameStep(benchmark::State& state) {
    useSystemFont();
    // Declared before the world that takes its address, so it is destroyed after it.
    hm::ManualClock clock;
    hm::World world(&clock);
    world.createScene("bench");
    hm::render::installNull(world, {1280, 720});
    hm::ui::install(world);
    hm::GameObject& canvas = world.createObject("canvas");
    canvas.addComponent<hm::ui::Canvas>();
    hm::GameObject& pool = world.createObject("pool", &canvas);
    pool.addComponent<hm::ui::UIRect>()->sizeDelta = {788, 180};
    auto& shower = *canvas.addComponent<game::EffectTextShower>();
    auto& script = *canvas.addComponent<game::QIVEffectTextScript1>();
    shower.flowLayoutGroup = hm::Handle<hm::GameObject>(&pool);
    script.aEffectTextShower = hm::Handle<game::EffectTextShower>(&shower);
    script.Script = kLine;
    script.startText();
    shower.ShowAllText();

    long frames = 0, allocated = 0;
    for (auto _ : state) {
        // Starting the text is left out of the time; allocations are counted more narrowly still,
        // around update() alone.
        state.PauseTiming();
        script.startText();
        state.ResumeTiming();
        while (!shower.Over()) {
            clock.advance(1.0 / 60.0);
            long before = hm::bench::allocationCount();
            shower.ShowWordTimer.now = shower.ShowWordTimer.need;  // one box per step
            shower.update();
            allocated += hm::bench::allocationCount() - before;
            ++frames;
        }
    }
    // An average over the steps of all passes: 3 allocations in 600 steps read 0.005.
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocated) / frames : 0.0;
}
BENCHMARK(BM_RevealFrameStep)->Unit(benchmark::kMicrosecond);

// A talk line of N "［" that never close, then one word: reading it must stay linear in N.
void BM_MarkupUnclosedBrackets(benchmark::State& state) {
    std::string line;
    for (int64_t i = 0; i < state.range(0); ++i) line += "［";
    line += "門";
    std::vector<game::EffectBox> boxes;
    for (auto _ : state) {
        // New markup state for each pass, so nothing one parse leaves open reaches the next.
        game::MarkupState markup;
        boxes.clear();
        game::parseEffectText(
            line, U"\r", markup, [](const std::string&) { return false; }, boxes);
        benchmark::DoNotOptimize(boxes.data());
    }
    // N counts brackets, not bytes: in UTF-8 each takes three, so 25000 gives a line of 75,003
    // bytes with the last character.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MarkupUnclosedBrackets)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
