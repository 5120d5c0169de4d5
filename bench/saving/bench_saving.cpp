/*
 * Times a save and a load of one slot through SaveSystem, against a temporary store on disk.
 * SlotBench hands that store to game::f and fills DataCenter's static tables, which the benchmarks
 * then write out or read back. Store and tables are global state, so only one SlotBench may live
 * at a time, and it must exist before SaveSystem is used.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"

namespace {

// A slot of 1,000 table entries (600 switches, 400 numbers) in a store on the real disk.
struct SlotBench {
    SlotBench() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-bench-saving-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        store = std::make_unique<hm::platform::PrefStore>(folder / "preferences.sqlite");
        game::f::useStore(store.get());
        world.setActiveScene(world.createScene("ward", 0));
        // The tables outlive each SlotBench; without clearing, a repetition would start with the
        // entries the one before left.
        game::DataCenter::GlobalDataBoolTable.clear();
        game::DataCenter::GlobalDataFloatTable.clear();
        for (int i = 0; i < 600; ++i)
            game::DataCenter::GlobalDataBoolTable.add("開關-" + std::to_string(i), i % 2 == 0);
        for (int i = 0; i < 400; ++i)
            game::DataCenter::GlobalDataFloatTable.add("數值-" + std::to_string(i), i * 0.5f);
    }
    ~SlotBench() {
        // game::f lets go of the store before it is destroyed, and the store goes before its
        // folder; the error_code overload keeps a failed removal from throwing out of the
        // destructor.
        game::f::useStore(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<hm::platform::PrefStore> store;
    hm::World world;
};

void BM_SaveSlotOf1000Entries(benchmark::State& state) {
    SlotBench bench;
    float tick = 0;
    for (auto _ : state) {
        // A value changes each time, as between two real saves, so every save writes.
        game::DataCenter::GlobalDataFloatTable.set("數值-0", tick += 1);
        if (!game::SaveSystem(1).Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSlotOf1000Entries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_JustLoadSlotOf1000Entries(benchmark::State& state) {
    SlotBench bench;
    // One save ahead of the timed loop gives the loads a slot to read.
    game::SaveSystem(1).Save();
    for (auto _ : state) {
        if (!game::SaveSystem(1).justLoad()) state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(game::DataCenter::GlobalDataBoolTable.size());
}
BENCHMARK(BM_JustLoadSlotOf1000Entries)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
