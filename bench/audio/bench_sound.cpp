// The per-frame cost of the level's positional sounds: 64 looping ASounds spread over four rooms, heard
// from a walking player, with room gating through the audio hooks. One iteration is one frame of a
// world that holds only them (no audio time passes, so no mixing is measured). Target: under 0.05 ms.
// The second benchmark adds a sixtieth of a second of mixing to each frame: its time over 1/60 s is the
// share of a core the sound takes. Target: under 10%.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/support/allocation_counter.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "game/audio/audio_hooks.h"
#include "game/audio/effects/a_sound.h"
#include "game/audio/effects/sound.h"

namespace {

struct Level {
    hm::ManualClock clock;
    hm::World world{&clock};
    hm::audio::AudioSystem& audio = world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback);
    hm::Assets assets{HM_SOURCE_ASSETS "/../tests/fixtures"};
    hm::GameObject* player = nullptr;

    Level() {
        audio.setCapture(false);
        hm::Assets::setMainRoot(HM_SOURCE_ASSETS "/../tests/fixtures");
        auto clip = assets.load<hm::audio::AudioClip>("audio/tone.wav");
        world.createObject("Sound").addComponent<game::Sound>()->maxDistance = 6;
        hm::GameObject* rooms[4];
        for (int r = 0; r < 4; ++r) {
            rooms[r] = &world.createObject("room-" + std::to_string(r));
            rooms[r]->transform().setPosition({r * 12.0f, 0, 0});
        }
        player = &world.createObject("player", rooms[1]);
        game::AudioHooks& hooks = game::AudioHooks::installed();
        hooks.hearer = [this] { return player; };
        hooks.roomOf = [](const hm::GameObject& object) -> hm::GameObject* {
            for (auto* o = const_cast<hm::GameObject*>(&object); o; o = o->parent())
                if (std::string_view(o->name()).starts_with("room-")) return o;
            return nullptr;
        };
        hooks.hearerRoom = [this] { return game::AudioHooks::installed().roomOf(*player); };
        for (int i = 0; i < 64; ++i) {
            hm::World::Construction building(world);
            hm::GameObject& owner = world.createObject("owner", rooms[i % 4]);
            owner.transform().setLocalPosition({static_cast<float>(i % 12), 0, 0});
            hm::GameObject& object = world.createObject("voice");
            auto* source = object.addComponent<hm::audio::AudioSource>();
            source->setClip(clip);
            source->setLoop(true);
            auto* aSound = object.addComponent<game::ASound>();
            aSound->mainTransform = &owner;
        }
        world.tick();
    }
    ~Level() { game::AudioHooks::reset(); }

    void walk(int frame) {
        player->transform().setLocalPosition({static_cast<float>(frame % 120) * 0.1f, 0, 0});
    }
};

void BM_PositionalSoundFrame(benchmark::State& state) {
    Level level;
    int frame = 0;
    const long before = hm::bench::allocationCount();
    for (auto _ : state) {
        level.walk(++frame);
        level.world.tick();
    }
    state.counters["allocs_per_frame"] =
        double(hm::bench::allocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_PositionalSoundFrame)->Unit(benchmark::kMicrosecond);

void BM_PositionalSoundFrameWithMixing(benchmark::State& state) {
    Level level;
    int frame = 0;
    for (auto _ : state) {
        level.walk(++frame);
        level.clock.advance(1.0 / 60);
        level.world.tick();
    }
    state.counters["seconds_per_audio_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PositionalSoundFrameWithMixing)->Unit(benchmark::kMicrosecond);

}  // namespace
