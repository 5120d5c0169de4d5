// 5,000 sprites under four split-screen cameras, each camera a quarter of the screen far from the
// others. "AllInView" spreads the sprites over the four views; "QuarterInView" leaves three quarters of
// them where no camera looks. Culling should make the second cost well under the first (the target is
// at most half), and a steady frame should allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/null_device.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace hm;
using namespace hm::render;

constexpr int kSprites = 5000;
constexpr int kCameras = 4;
constexpr float kCameraSpacing = 100.0f;  // world units between the cameras' centres

void populate(World& world, int inView) {
    auto texture = std::make_shared<Texture>(placeholderImage(64));
    std::vector<std::shared_ptr<const Sprite>> frames;
    for (int i = 0; i < 16; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->rect = {float(i % 4) * 16, float(i / 4) * 16, 16, 16};
        s->pivot = {8, 8};
        frames.push_back(s);
    }
    for (int c = 0; c < kCameras; ++c) {
        GameObject& o = world.createObject("camera " + std::to_string(c));
        o.transform().setPosition({float(c) * kCameraSpacing, 0, -10});
        auto* camera = o.addComponent<Camera>();
        camera->orthographicSize = 5;
        camera->viewportRect = {float(c % 2) * 0.5f, float(c / 2) * 0.5f, 0.5f, 0.5f};
        camera->depth = float(c);
    }
    for (int i = 0; i < kSprites; ++i) {
        // In view: a grid inside one camera's 17.8 x 10 units; out of view: far below every camera.
        bool shown = i < inView;
        int c = i % kCameras;
        int k = i / kCameras;
        float x = float(c) * kCameraSpacing + float(k % 40) * 0.4f - 8.0f;
        float y = shown ? float(k / 40) * 0.25f - 4.5f : -50.0f - float(k / 40) * 0.25f;
        GameObject& o = world.createObject("s");
        o.transform().setPosition({x, y, 0});
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = frames[i % frames.size()];
        r->orderInLayer = i % 7;
    }
}

void runFrames(benchmark::State& state, int inView) {
    ManualClock clock;
    World world(&clock);
    populate(world, inView);
    NullDevice device;
    FrameBuilder builder;
    // Warm up: the buffers reach their steady size.
    for (int i = 0; i < 3; ++i) builder.renderFrame(world, device, {1280, 720}, {});
    long allocationsBefore = hm::bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        builder.renderFrame(world, device, {1280, 720}, {});
        ++frames;
    }
    state.counters["allocationsPerFrame"] =
        double(hm::bench::allocationCount() - allocationsBefore) / double(std::max<int64_t>(frames, 1));
    state.counters["spritesDrawn"] = device.stats().quads;
}

void BM_SplitScreen5000_AllInView(benchmark::State& state) {
    runFrames(state, kSprites);
}
BENCHMARK(BM_SplitScreen5000_AllInView)->Unit(benchmark::kMicrosecond);

void BM_SplitScreen5000_QuarterInView(benchmark::State& state) {
    runFrames(state, kSprites / 4);
}
BENCHMARK(BM_SplitScreen5000_QuarterInView)->Unit(benchmark::kMicrosecond);

}  // namespace
