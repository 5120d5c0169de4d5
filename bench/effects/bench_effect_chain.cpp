// The rooms level's screen-effect chain (bloom, grade, grain) over a lit room at 1280x720: the CPU cost
// of building the frame and handing it to a device, with the recording device (no GPU work). The target
// is under 0.3 ms a frame; a steady frame should allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/null_device.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/camera/effects/blur_effects.h"
#include "game/camera/effects/color_effects.h"
#include "game/camera/effects/moving_effects.h"

namespace {

using namespace hm;
using namespace hm::render;

// A room as the level draws one: its picture, props and two characters, lit, with three lamps, a
// lantern and the night.
void populate(World& world) {
    auto texture = std::make_shared<Texture>(placeholderImage(64));
    auto lit = std::make_shared<Material>("sprite/lit");
    for (int i = 0; i < 60; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->rect = {0, 0, 32, 32};
        s->pivot = {16, 16};
        GameObject& o = world.createObject("prop");
        o.transform().setPosition({float(i % 20) - 10.0f, float(i / 20) - 1.0f, 0});
        auto* r = o.addComponent<SpriteRenderer>();
        r->sprite = s;
        r->material = lit;
    }
    const LightType kinds[] = {LightType::Point, LightType::Point, LightType::Point, LightType::Spot,
                               LightType::Point, LightType::Ambient};
    for (int i = 0; i < 6; ++i) {
        GameObject& o = world.createObject("light");
        o.transform().setPosition({float(i * 3) - 8.0f, 2, 0});
        auto* light = o.addComponent<Light>();
        light->lightType = kinds[i];
        light->range = 4;
    }
    GameObject& c = world.createObject("camera");
    c.transform().setPosition({0, 0, -10});
    c.addComponent<Camera>()->orthographicSize = 5.625f / 2;
    c.addComponent<game::QivBloom>();
    c.addComponent<game::BSCPostEffect>()->Saturation = 0.75f;
    c.addComponent<game::NoisePostEffect>();
}

void BM_RoomsEffectChain1280x720(benchmark::State& state) {
    Assets::setMainRoot(HM_SOURCE_ASSETS);
    ManualClock clock;
    World world(&clock);
    // The render system answers which effect shaders exist; the frames below are built by hand.
    installNull(world, {1280, 720});
    populate(world);
    NullDevice device;
    FrameBuilder builder;
    for (int i = 0; i < 3; ++i) builder.renderFrame(world, device, {1280, 720}, {});
    long allocationsBefore = hm::bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        builder.renderFrame(world, device, {1280, 720}, {});
        ++frames;
    }
    state.counters["allocationsPerFrame"] =
        double(hm::bench::allocationCount() - allocationsBefore) / double(std::max<int64_t>(frames, 1));
    state.counters["effectDraws"] = double(device.passes().front().effectDraws.size());
}
BENCHMARK(BM_RoomsEffectChain1280x720)->Unit(benchmark::kMicrosecond);

}  // namespace
