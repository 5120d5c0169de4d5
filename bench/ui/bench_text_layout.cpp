// Laying out a 200-character dialogue box of mixed Chinese and Latin text with the game's font, once
// its glyphs are cached: time per layout and heap allocations per layout (expected 0).
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_layout.h"
#include "engine/render/text/utf8.h"

namespace {

using namespace hm::render;

std::u32string dialogue() {
    std::u32string base = decodeUtf8(
        "林安推開三號病房的門，手裡的燈只照得到腳邊。小灰停在門口，不肯再往前走了。"
        "「小澈？」她叫了一聲，走廊盡頭傳來 something 回應，像是有人在敲 window。");
    std::u32string text;
    while (text.size() < 200) text += base;
    text.resize(200);
    return text;
}

void layoutBench(benchmark::State& state, Font& font) {
    std::u32string text = dialogue();
    LayoutOptions options{{28}, 900, 1.1f};
    TextLayout layout;
    layoutText(font, text, options, layout);  // caches the glyphs and sizes the buffers
    long before = hm::bench::allocationCount();
    for (auto _ : state) {
        layoutText(font, text, options, layout);
        benchmark::DoNotOptimize(layout.size);
    }
    state.counters["allocationsPerLayout"] =
        benchmark::Counter(double(hm::bench::allocationCount() - before) / double(state.iterations()));
    state.counters["lines"] = double(layout.lines.size());
}

void BM_Layout200CjkGlyphs_SystemFont(benchmark::State& state) {
    auto font = loadSystemFont();
    if (!font) {
        state.SkipWithError("no Traditional-Chinese font (fonts-noto-cjk)");
        return;
    }
    layoutBench(state, *font);
}
BENCHMARK(BM_Layout200CjkGlyphs_SystemFont)->Unit(benchmark::kMicrosecond);

void BM_Layout200CjkGlyphs_FixedMetrics(benchmark::State& state) {
    auto font = makeFixedMetricsFont();
    layoutBench(state, *font);
}
BENCHMARK(BM_Layout200CjkGlyphs_FixedMetrics)->Unit(benchmark::kMicrosecond);

}  // namespace
