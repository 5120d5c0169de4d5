// 5,000 sprites cut from one sheet, drawn by one camera: the CPU cost of a frame (building the draw
// passes and submitting them) and the draw calls it takes. The recording device isolates our own work;
// the GL device adds submission to Mesa in an off-screen window (where llvmpipe also rasterises on the
// CPU, so its figure is an upper bound).
#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl_device.h"
#include "engine/render/null_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/window/window.h"

namespace {

using namespace hm;
using namespace hm::render;

constexpr int kSprites = 5000;

void populate(World& world) {
    auto texture = std::make_shared<Texture>(placeholderImage(64));
    std::vector<std::shared_ptr<const Sprite>> frames;
    for (int i = 0; i < 16; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->rect = {float(i % 4) * 16, float(i / 4) * 16, 16, 16};
        s->pivot = {8, 8};
        frames.push_back(s);
    }
    GameObject& cam = world.createObject("camera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>()->orthographicSize = 12;
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = world.createObject("s");
        o.transform().setPosition({float(i % 100) * 0.4f - 20, float(i / 100) * 0.4f - 10, 0});
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = frames[i % frames.size()];
        r->orderInLayer = i % 7;  // sorting work, same texture throughout
    }
}

void runFrames(benchmark::State& state, RenderDevice& device, World& world) {
    FrameBuilder builder;
    for (auto _ : state) {
        builder.renderFrame(world, device, {1280, 720}, {});
        device.present();
    }
    DeviceStats stats = device.stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["sprites"] = stats.quads;
}

void BM_FrameOf5000Sprites_Recording(benchmark::State& state) {
    ManualClock clock;
    World world(&clock);
    populate(world);
    NullDevice device;
    runFrames(state, device, world);
}
BENCHMARK(BM_FrameOf5000Sprites_Recording)->Unit(benchmark::kMillisecond);

void BM_FrameOf5000Sprites_GL(benchmark::State& state) {
    WindowConfig config;
    config.offscreen = true;
    config.vsync = false;
    auto window = Window::open(config);
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    ManualClock clock;
    World world(&clock);
    populate(world);
    Assets assets(".");
    GLDevice device(*window, assets);
    runFrames(state, device, world);
}
BENCHMARK(BM_FrameOf5000Sprites_GL)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
