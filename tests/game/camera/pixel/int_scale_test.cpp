#include <gtest/gtest.h>

#include "game/camera/pixel/int_scale_rules.h"

namespace game::int_scale {
namespace {

TEST(IntScale, WorldScalesBecomeWholeNeverZeroAndKeepTheirSign) {
    struct Case {
        float world, whole;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {2.6f, 3}, {1.0f, 1}, {0.5f, 1}, {0.4f, 1}, {0.0f, 1}, {-0.3f, -1},
                 {-2.5f, -2}, {-3.5f, -4}};
    for (const Case& c : cases) EXPECT_EQ(wholeScale(c.world), c.whole) << c.world;
}

TEST(IntScale, CanvasFactorIsTheRoundedHeightRatioAndAtLeastOne) {
    struct Case {
        float height, base, factor;
    } cases[] = {{1080, 720, 2}, {900, 720, 1}, {1440, 720, 2}, {1800, 720, 2}, {2520, 720, 4},
                 {360, 720, 1}, {200, 720, 1}, {720, 0, 1}, {0, 720, 1}};
    for (const Case& c : cases) EXPECT_EQ(canvasFactor(c.height, c.base), c.factor) << c.height << "/" << c.base;
}

TEST(IntScale, TheLocalScaleMakesTheWorldScaleWholeUnderAnyParent) {
    // Parents scaling by 1.25 on x: a near scale of 2 shows 2.5 in the world, made 2 by a local 1.6.
    glm::vec3 local = finalLocalScale({2, 1, 1}, {2.5f, 1, 0.4f}, true);
    EXPECT_FLOAT_EQ(local.x, 1.6f);
    EXPECT_FLOAT_EQ(local.y, 1);
    EXPECT_FLOAT_EQ(local.z, 2.5f) << "z of 0.4 becomes 1 in the world";
    EXPECT_GE(finalLocalScale({1, 1, 0.2f}, {1, 1, 0.2f}, true).z, 1.0f);
    // An axis with a zero near scale or a zero parent keeps its near scale: nothing divides by zero.
    glm::vec3 flat = finalLocalScale({0, 2, 1}, {0, 0, 1}, false);
    EXPECT_EQ(flat, glm::vec3(0, 2, 1));
    // A mirrored parent keeps the mirror.
    EXPECT_FLOAT_EQ(finalLocalScale({1, 1, 1}, {-0.4f, 1, 1}, false).x, 2.5f);
}

}  // namespace
}  // namespace game::int_scale
