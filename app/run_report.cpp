/*
 * Collects what happened during a run and writes it as one line of JSON. While it lives, a
 * RunReport is the engine's frame observer and has a log sink: frames bring their timings and
 * newly seen scenes, and the sink brings errors. Everything is kept in memory, and the means,
 * percentiles and maxima are worked out only when the report is written.
 */
#include "app/run_report.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace app {
namespace {

// Indexed by the same number as FrameTimes::phaseMs, so the names must stay in the engine's phase
// order.
constexpr const char* kPhaseNames[hm::kFramePhaseCount] = {"input", "fixed", "update", "animation", "build", "draw"};

// Milliseconds kept to microseconds: finer digits are noise and only make reports harder to compare.
double ms(double value) { return std::round(value * 1000.0) / 1000.0; }

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Rounded to one decimal: 123456 KiB is 120.5625 and becomes 120.6.
    return std::round(static_cast<double>(usage.ru_maxrss) / 1024.0 * 10.0) / 10.0;  // ru_maxrss is in KiB
}

// An error can be logged while no world exists; it is then filed under frame 0.
uint64_t currentFrame() {
    hm::World* world = hm::World::currentOrNull();
    return world ? world->time().frameCount() : 0;
}

// Nearest rank: the smallest value with at least `share` of all values at or below it.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With 10 values a share of 0.5 gives rank 5, the fifth smallest, and 0.99 gives 9.9, rounded
    // up to rank 10, the largest. Ranks count from 1, hence the clamp and the minus one.
    size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

// The engine and the sink both hold this object's address, so it must stay where it was built
// until the destructor unregisters it.
RunReport::RunReport() {
    hm::setFrameObserver(this);
    sink_ = hm::log::addSink([this](hm::log::Level level, std::string_view text) {
        if (level == hm::log::Level::Error) errors_.push_back({currentFrame(), hm::log::stripColorTags(text)});
    });
}

RunReport::~RunReport() {
    // Another observer may have been set since; it is left in place.
    if (hm::frameObserver() == this) hm::setFrameObserver(nullptr);
    hm::log::removeSink(sink_);
}

void RunReport::noteScenes(hm::World& world, uint64_t frame) {
    for (hm::Scene* scene : world.loadedScenes()) {
        // Scenes with a negative build index are left out. The rest are listed once per instance
        // id, with the frame at which they were first seen.
        if (scene->buildIndex() < 0 || !seenScenes_.insert(scene->instanceId()).second) continue;
        scenes_.push_back({scene->name(), frame});
    }
}

void RunReport::frameStarting(hm::World& world) {
    // Scenes loaded before the loop began count from frame 0.
    noteScenes(world, world.time().frameCount());
}

void RunReport::frameEnded(hm::World& world, const hm::FrameTimes& times) {
    ++frames_;
    noteScenes(world, world.time().frameCount());
    times_.push_back(times);
    // Grows in step with times_, so one index finds a frame's timings and its number.
    frameNumbers_.push_back(world.time().frameCount());
}

std::string RunReport::json(int exitCode) const {
    nlohmann::ordered_json out;
    out["frames"] = frames_;
    out["exit"] = exitCode;
    out["scenes"] = nlohmann::ordered_json::array();
    for (const SceneEntry& s : scenes_) out["scenes"].push_back({{"name", s.name}, {"frame", s.frame}});
    out["errors"] = nlohmann::ordered_json::array();
    for (const ErrorEntry& e : errors_) out["errors"].push_back({{"frame", e.frame}, {"text", e.text}});

    std::vector<double> totals;
    totals.reserve(times_.size());
    for (const hm::FrameTimes& t : times_) totals.push_back(t.totalMs);
    double sum = 0, worst = 0;
    uint64_t worstFrame = 0;
    for (size_t i = 0; i < totals.size(); ++i) {
        sum += totals[i];
        // The strict comparison keeps the earliest frame when several share the maximum.
        if (totals[i] > worst) {
            worst = totals[i];
            worstFrame = frameNumbers_[i];
        }
    }
    // At least 1, so a run without frames reports means of 0 instead of dividing by zero.
    double count = std::max<double>(1, static_cast<double>(totals.size()));
    out["frame_ms"] = {{"mean", ms(sum / count)},
                       {"p50", ms(percentile(totals, 0.5))},
                       {"p99", ms(percentile(totals, 0.99))},
                       {"max", ms(worst)},
                       {"max_frame", worstFrame}};
    nlohmann::ordered_json phases;
    for (size_t p = 0; p < hm::kFramePhaseCount; ++p) {
        double phaseSum = 0, phaseMax = 0;
        for (const hm::FrameTimes& t : times_) {
            phaseSum += t.phaseMs[p];
            phaseMax = std::max(phaseMax, t.phaseMs[p]);
        }
        phases[kPhaseNames[p]] = {{"mean", ms(phaseSum / count)}, {"max", ms(phaseMax)}};
    }
    out["phases_ms"] = phases;
    out["peak_rss_mb"] = peakRssMb();
    return out.dump();
}

bool RunReport::write(const std::string& path, int exitCode) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << json(exitCode) << '\n';
    if (!file) {
        std::fprintf(stderr, "hollowmere: cannot write the report %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace app
