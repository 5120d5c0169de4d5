#pragma once
#include <chrono>
#include <thread>

#include "engine/scene/scene_manager.h"

namespace game::test {

// Scene files are read on a worker thread; a busy machine must not change what a test sees per frame,
// so tests wait (up to ten real seconds) for every pending load to reach its ready point.
inline void waitForLoads(hm::SceneManager& scenes) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (const auto& load : scenes.pendingLoads()) {
        while (load->progress() < 0.9f && !load->isDone() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace game::test
