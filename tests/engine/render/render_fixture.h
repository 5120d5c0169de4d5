/*
 * Gives render tests files to load and a view of what was logged. TempAssets empties and recreates
 * a directory under the system's temp path, takes raw bytes or generated PNGs into it, and serves
 * them through an Assets rooted there. LogCapture hooks a sink into the log and stores the lines
 * it is handed. Both work by scope, so declare them before the loads they serve or watch.
 */
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/render/image.h"

namespace hm::render::test {

// A throw-away content root for pictures and sheets written by the test itself.
class TempAssets {
  public:
    TempAssets() {
        // Needs a running test: current_test_info() is null outside one.
        root_ = std::filesystem::temp_directory_path() /
                ("hm-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        assets_ = std::make_unique<Assets>(root_);
    }
    ~TempAssets() { std::filesystem::remove_all(root_); }

    Assets& assets() { return *assets_; }
    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((root_ / path).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes can be read back
        // as soon as write returns.
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    // A picture filled with one colour, optionally with a differently coloured top-left quarter.
    void writePicture(const std::string& path, int w, int h, glm::u8vec4 fill, glm::u8vec4 corner) {
        Image image;
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // In a 64 x 32 picture the corner colour covers x 0..31 and y 0..15.
                glm::u8vec4 c = (x < w / 2 && y < h / 2) ? corner : fill;
                std::copy(&c[0], &c[0] + 4, &image.pixels[(static_cast<size_t>(y) * w + x) * 4]);
            }
        }
        std::filesystem::create_directories((root_ / path).parent_path());
        ASSERT_TRUE(writePng((root_ / path).string(), image));
    }

  private:
    std::filesystem::path root_;
    std::unique_ptr<Assets> assets_;
};

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture()
        : id_(log::addSink([this](log::Level, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogCapture() { log::removeSink(id_); }
    bool contains(const std::string& fragment) const {
        for (const auto& l : lines) {
            if (l.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    // Declared before id_, so it is already constructed when the sink that appends to it is
    // registered.
    std::vector<std::string> lines;

  private:
    int id_;
};

}  // namespace hm::render::test
