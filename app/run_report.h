#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/frame_meter.h"

namespace app {

// What `--report FILE` writes at exit: one JSON object with the frame count, the exit status, the
// build-list scenes in the order they loaded with their frame, the error lines with their frame, the
// main thread's CPU time per frame and per phase, and the peak resident memory (docs/run-report.md).
// Frame times are measured, never fed back: a run with a report plays exactly as one without.
class RunReport final : public hm::FrameObserver {
public:
    // Installs itself as the frame observer and listens to the log until destroyed.
    RunReport();
    ~RunReport() override;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void frameStarting(hm::World& world) override;
    void frameEnded(hm::World& world, const hm::FrameTimes& times) override;

    std::string json(int exitCode) const;
    // False, with a line on stderr, when the file cannot be written.
    bool write(const std::string& path, int exitCode) const;

private:
    struct SceneEntry {
        std::string name;
        uint64_t frame;
    };
    struct ErrorEntry {
        uint64_t frame;
        std::string text;
    };
    void noteScenes(hm::World& world, uint64_t frame);

    int sink_ = 0;
    uint64_t frames_ = 0;
    std::vector<SceneEntry> scenes_;
    std::set<uint64_t> seenScenes_;
    std::vector<ErrorEntry> errors_;
    std::vector<hm::FrameTimes> times_;
    std::vector<uint64_t> frameNumbers_;
};

}  // namespace app
