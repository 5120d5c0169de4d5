// Room path search on sparse 40-room graphs: the linear search the ghoul uses against the exhaustive
// depth-first walk it must agree with.
#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <stdexcept>

#include "game/foundation/util/path_finding.h"

namespace {

using Node = game::mapNode<int>;
using Finder = game::mapNodePathFinding<int>;

// Rooms along a corridor with a few doors that skip ahead or loop back, every door both ways: the
// shape of a level's room graph.
struct Level {
    std::deque<Node> rooms;
    explicit Level(uint32_t seed, int count = 40) {
        std::mt19937 rng(seed);
        for (int i = 0; i < count; ++i) rooms.push_back({i, {}});
        auto join = [&](int a, int b) {
            rooms[size_t(a)].neighbors.push_back(&rooms[size_t(b)]);
            rooms[size_t(b)].neighbors.push_back(&rooms[size_t(a)]);
        };
        for (int i = 0; i + 1 < count; ++i) join(i, i + 1);
        for (int extra = 0; extra < count / 4; ++extra) {
            const int a = std::uniform_int_distribution<int>(0, count - 1)(rng);
            const int b = std::uniform_int_distribution<int>(0, count - 1)(rng);
            if (a != b) join(a, b);
        }
    }
};

// Rooms in a 5 by 8 block, each joined to the rooms beside it: still sparse (at most four doors), but
// rich in loops, which is where the exhaustive walk suffers.
struct Block {
    std::deque<Node> rooms;
    Block() {
        constexpr int W = 8, H = 5;
        for (int i = 0; i < W * H; ++i) rooms.push_back({i, {}});
        auto at = [&](int x, int y) { return &rooms[size_t(y * W + x)]; };
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (x + 1 < W)
                    at(x, y)->neighbors.push_back(at(x + 1, y)), at(x + 1, y)->neighbors.push_back(at(x, y));
                if (y + 1 < H)
                    at(x, y)->neighbors.push_back(at(x, y + 1)), at(x, y + 1)->neighbors.push_back(at(x, y));
            }
        }
    }
};

constexpr uint32_t Seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};

void BM_RoomPathLinear(benchmark::State& state) {
    std::deque<Level> levels;
    for (uint32_t s : Seeds) levels.emplace_back(s);
    Finder finder;
    size_t i = 0;
    for (auto _ : state) {
        Level& level = levels[i++ % levels.size()];
        auto path = finder.getPathByDeepFirst(&level.rooms.front(), &level.rooms.back());
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_RoomPathLinear)->Unit(benchmark::kMicrosecond);

void BM_RoomPathExhaustive(benchmark::State& state) {
    std::deque<Level> levels;
    for (uint32_t s : Seeds) levels.emplace_back(s);
    Finder finder;
    size_t i = 0;
    for (auto _ : state) {
        Level& level = levels[i++ % levels.size()];
        auto path = finder.getPathByDeepFirstExhaustive(&level.rooms.front(), &level.rooms.back());
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_RoomPathExhaustive)->Unit(benchmark::kMicrosecond);

void BM_BlockPathLinear(benchmark::State& state) {
    Block block;
    Finder finder;
    for (auto _ : state) {
        auto path = finder.getPathByDeepFirst(&block.rooms.front(), &block.rooms.back());
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_BlockPathLinear)->Unit(benchmark::kMicrosecond);

void BM_BlockPathExhaustive(benchmark::State& state) {
    Block block;
    Finder finder;
    for (auto _ : state) {
        auto path = finder.getPathByDeepFirstExhaustive(&block.rooms.front(), &block.rooms.back());
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_BlockPathExhaustive)->Unit(benchmark::kMillisecond);

// The two must agree on these very graphs, or the figures above compare different work.
[[maybe_unused]] const bool agreed = [] {
    for (uint32_t s : Seeds) {
        Level level(s);
        Finder a, b;
        if (a.getPathByDeepFirst(&level.rooms.front(), &level.rooms.back()) !=
            b.getPathByDeepFirstExhaustive(&level.rooms.front(), &level.rooms.back())) {
            throw std::logic_error("the linear and the exhaustive search disagree");
        }
    }
    return true;
}();

}  // namespace
