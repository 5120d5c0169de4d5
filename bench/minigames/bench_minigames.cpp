// The mini-games' searches and shuffles: the lock solver on the shipped boiler-room lock and on a
// harder one, and the circuit box's shuffle.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/minigames/circuit_game/circuit_rules.h"
#include "game/minigames/lock_game/lock_solver.h"

namespace {

using game::lock::Content;
using game::lock::State;

// The lock as shipped in templates/minigames/boiler-door-lock.json.
Content shippedLock() {
    // A missing or malformed file makes parse throw. The fixed path below it, second component of
    // the first object, ties this to the template's layout: reordering its components breaks the
    // lookup.
    std::ifstream in(std::string(HM_SOURCE_ASSETS) + "/templates/minigames/boiler-door-lock.json");
    nlohmann::json root = nlohmann::json::parse(in);
    const nlohmann::json& fields = root["objects"][0]["components"][1]["fields"];
    Content c;
    // Each entry is an index into lockTypeList, so a type listed twice gives two pins of the same
    // height.
    for (int type : fields["wantTeamType"])
        c.lockHeights.push_back(fields["lockTypeList"][type]["lockHeight"]);
    // Takes the whole tool library in file order, so that the indexes in offered still point at
    // the right tools.
    for (const auto& tool : fields["toolLib"]) c.toolEffects.push_back(tool["effectIndex"]);
    c.offered = fields["wantToolIndex"].get<std::vector<int>>();
    return c;
}

State opened(const Content& c) {
    State s;
    // Both lists are sized to the lock, one entry per pin and one per tool, before open receives
    // the state.
    s.pins.resize(c.lockHeights.size());
    s.toolHeights.resize(c.toolEffects.size());
    game::lock::open(c, s);
    return s;
}

void solve(benchmark::State& state, const Content& c) {
    const State start = opened(c);
    size_t keys = 0;
    for (auto _ : state) {
        // Each pass searches again from the same opened state. SkipWithError does not leave the
        // loop, so the key count below must still check that a solution exists.
        auto solution = game::lock::solve(c, start);
        if (!solution) state.SkipWithError("no solution");
        keys = solution ? solution->size() : 0;
        benchmark::DoNotOptimize(solution);
    }
    state.counters["keys"] = static_cast<double>(keys);
}

void BM_SolveTheBoilerRoomLock(benchmark::State& state) {
    solve(state, shippedLock());
}
BENCHMARK(BM_SolveTheBoilerRoomLock)->Unit(benchmark::kMicrosecond);

// Seven pins of every height under five overlapping picks: far more states than any shipped lock.
void BM_SolveASevenPinLock(benchmark::State& state) {
    // The effects name pins 0 to 6 and overlap: pick 1 acts on pins 2 and 3, while pin 2 also
    // belongs to pick 0 and pin 3 to pick 2.
    Content c;
    c.lockHeights = {7, 4, 6, 4, 7, 6, 4};
    c.toolEffects = {{0, 1, 2}, {2, 3}, {1, 3, 4}, {4, 5, 6}, {0, 6}};
    c.offered = {0, 1, 2, 3, 4};
    solve(state, c);
}
BENCHMARK(BM_SolveASevenPinLock)->Unit(benchmark::kMillisecond);

void BM_ShuffleTheCircuitBox(benchmark::State& state) {
    const auto answer = game::circuit::letters("135");
    const game::circuit::Grid board = game::circuit::gridOf(
        3, 5, {"2", "6", "9", "4", "3", "2", "1", "4", "7", "8", "7", "5", "9", "8", "6"});
    // The fixed seed repeats the same series of draws in every run, while the generator carries on
    // between passes, so they do not all time one identical shuffle.
    std::mt19937 random(1);
    for (auto _ : state) {
        // A fresh copy starts each pass from the same board, and the copying is part of the time.
        game::circuit::Grid g = board;
        benchmark::DoNotOptimize(game::circuit::shuffle(g, random, 10, answer, 2));
    }
}
BENCHMARK(BM_ShuffleTheCircuitBox);

}  // namespace
