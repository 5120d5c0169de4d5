#include "app/run_report.h"

#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/support/recorder.h"

namespace {

// Burns this thread's CPU time, which is what the report measures (a sleep would not count).
void burnCpuMs(double ms) {
    auto cpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
    double until = cpuMs() + ms;
    while (cpuMs() < until) {
    }
}

TEST(RunReport, FramesScenesErrorsAndTheSlowFrameLandWhereTheyHappened) {
    hm::test::ManualWorld w;
    app::RunReport report;
    w.world.createScene("before-the-loop", 0);
    w.world.createScene("no-build-index");  // not a scene of the build list: left out
    auto& slow = w.addRecorder("slow");
    slow.onUpdate = [&](hm::test::Recorder&) {
        uint64_t frame = w.world.time().frameCount();
        if (frame == 3) w.world.createScene("third", 1);
        if (frame == 5) hm::log::error("<color=red>broken</color> at five");
        if (frame == 7) burnCpuMs(30);
    };
    w.step(10);

    auto json = nlohmann::json::parse(report.json(3));
    EXPECT_EQ(json["frames"], 10);
    EXPECT_EQ(json["exit"], 3);
    EXPECT_EQ(json["scenes"], nlohmann::json::parse(R"([{"name": "before-the-loop", "frame": 0},
                                                        {"name": "third", "frame": 3}])"));
    EXPECT_EQ(json["errors"], nlohmann::json::parse(R"([{"frame": 5, "text": "broken at five"}])"));

    const auto& frame = json["frame_ms"];
    EXPECT_EQ(frame["max_frame"], 7);
    EXPECT_GE(frame["max"].get<double>(), 30.0);
    EXPECT_LE(frame["p50"].get<double>(), frame["p99"].get<double>());
    EXPECT_LE(frame["p99"].get<double>(), frame["max"].get<double>());
    EXPECT_GT(frame["mean"].get<double>(), frame["p50"].get<double>());  // one slow frame in ten

    const auto& phases = json["phases_ms"];
    for (const char* phase : {"input", "fixed", "update", "animation", "build", "draw"}) {
        ASSERT_TRUE(phases.contains(phase)) << phase;
        EXPECT_LE(phases[phase]["mean"].get<double>(), phases[phase]["max"].get<double>()) << phase;
    }
    // The slow call was a frame-step call: its time is the update phase's, not another's.
    EXPECT_GE(phases["update"]["max"].get<double>(), 30.0);
    EXPECT_LT(phases["draw"]["max"].get<double>(), 30.0);
    EXPECT_GT(json["peak_rss_mb"].get<double>(), 1.0);
}

TEST(RunReport, MeasuresOnlyWhileItLives) {
    hm::test::ManualWorld w;
    {
        app::RunReport report;
        w.step(2);
        EXPECT_EQ(hm::frameObserver(), &report);
    }
    EXPECT_EQ(hm::frameObserver(), nullptr);
    w.step(1);  // no observer: the frame runs unmeasured
    app::RunReport later;
    w.step(1);
    EXPECT_EQ(nlohmann::json::parse(later.json(0))["frames"], 1);
}

}  // namespace
