// Preference store flush cost on the machine's disk. Targets: a single flushed write under 5 ms
// (median), 1,000 keys in one flush under 30 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/pref_store.h"

namespace {

class Folder {
  public:
    Folder() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string
        // rather than a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void SingleFlushedWrite(benchmark::State& state) {
    // Declared before the store and so destroyed after it: the store is gone by the time its
    // directory is deleted.
    Folder folder;
    hm::platform::PrefStore store(folder.path / "prefs.sqlite");
    int n = 0;
    for (auto _ : state) {
        if (!store.setInt("play-count", ++n)) state.SkipWithError("flush failed");
    }
}
BENCHMARK(SingleFlushedWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ThousandKeysOneFlush(benchmark::State& state) {
    Folder folder;
    hm::platform::PrefStore store(folder.path / "prefs.sqlite");
    // Holds the thousand writes back for the one flush() that ends each iteration.
    store.setAutoFlush(false);
    int round = 0;
    for (auto _ : state) {
        // Gives all 1,000 keys a new value each iteration, so no flush repeats the data of the one
        // before.
        ++round;
        for (int i = 0; i < 1000; ++i) {
            store.setString("save-block-1:key-" + std::to_string(i), "value " + std::to_string(round));
        }
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(ThousandKeysOneFlush)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
