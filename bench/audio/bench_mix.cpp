// Cost of mixing 64 playing voices: one iteration renders one second of audio, so the time per
// iteration in seconds is the share of one core the mix takes. Target: under 10%.
#include <benchmark/benchmark.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"

namespace {

void SixtyFourVoices(benchmark::State& state) {
    hm::ManualClock clock;
    hm::World world(&clock);
    auto& audio = world.addSystem<hm::audio::AudioSystem>(hm::audio::Output::Loopback);
    audio.setCapture(false);
    hm::Assets assets(HM_SOURCE_ASSETS "/../tests/fixtures");
    auto mono = assets.load<hm::audio::AudioClip>("audio/tone.wav");
    auto stereo = assets.load<hm::audio::AudioClip>("audio/stereo-left.ogg");
    for (int i = 0; i < 64; ++i) {
        auto* source = world.createObject("voice").addComponent<hm::audio::AudioSource>();
        source->setClip(i % 8 == 0 ? stereo : mono);
        source->setLoop(true);
        source->setVolume(1.0f / 64);
        source->play();
    }
    for (auto _ : state) audio.render(audio.sampleRate());
    state.counters["seconds_per_audio_second"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SixtyFourVoices)->Unit(benchmark::kMillisecond);

}  // namespace
