#include "engine/window/letterbox.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

TEST(Letterbox, ThePictureKeepsItsShapeAndIsNeverCut) {
    const glm::ivec2 design{320, 180};
    struct Case {
        glm::ivec2 window;
        glm::ivec4 picture;
    };
    const Case cases[] = {
        {{1280, 800}, {0, 40, 1280, 720}},     // 16:10: bars above and below, 4 screen pixels a design pixel
        {{1920, 1080}, {0, 0, 1920, 1080}},    // exactly 6 times
        {{1366, 768}, {43, 24, 1280, 720}},    // the largest whole multiple, centred
        {{2560, 1080}, {320, 0, 1920, 1080}},  // wider than 16:9: bars left and right
        {{1024, 600}, {32, 30, 960, 540}},
        {{800, 600}, {80, 120, 640, 360}},
        {{321, 181}, {0, 0, 320, 180}},
        {{200, 200}, {0, 44, 200, 112}},  // below one design size: the largest 16:9 rectangle
        {{300, 100}, {61, 0, 177, 100}},
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        glm::ivec4 got = letterboxRect(c.window, design);
        EXPECT_EQ(got, c.picture);
        EXPECT_LE(got.x + got.z, c.window.x);
        EXPECT_LE(got.y + got.w, c.window.y);
    }
}

TEST(Letterbox, NoDesignMeansTheWholeWindow) {
    EXPECT_EQ(letterboxRect({1280, 800}, {0, 0}), glm::ivec4(0, 0, 1280, 800));
}

}  // namespace
}  // namespace hm
