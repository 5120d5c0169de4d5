#include "engine/render/camera_view.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace hm::render {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraView, ViewportIsClampedAndRoundedToPixels) {
    struct Case {
        glm::vec4 rect;
        glm::ivec4 pixels;
    } cases[] = {
        {{0, 0, 1, 1}, {0, 0, 800, 600}},
        {{0.5f, 0, 0.5f, 1}, {400, 0, 400, 600}},     // right half of a split screen
        {{-0.5f, 0, 1, 1}, {0, 0, 400, 600}},         // hangs off the left edge
        {{0.75f, 0.5f, 1, 1}, {600, 300, 200, 300}},  // hangs off the top right
        {{2, 2, 1, 1}, {800, 600, 0, 0}},             // wholly outside: nothing to draw
    };
    for (const Case& c : cases) {
        CameraSettings s;
        s.viewportRect = c.rect;
        CameraView v = computeCameraView(s, {0, 0, -10}, glm::quat(1, 0, 0, 0), {800, 600});
        EXPECT_EQ(v.pixelRect, c.pixels) << c.rect.x << "," << c.rect.y;
    }
}

TEST(CameraView, OrthographicMapsSizeToHalfHeightInItsViewport) {
    CameraSettings s;
    s.orthographicSize = 5;
    s.viewportRect = {0.5f, 0, 0.5f, 1};  // 400x600 on an 800x600 screen
    CameraView v = computeCameraView(s, {2, 1, -10}, glm::quat(1, 0, 0, 0), {800, 600});
    expectNear(worldToScreen(v, {2, 1, 0}), {600, 300, 10});
    expectNear(worldToScreen(v, {2, 6, 0}), {600, 600, 10});  // top edge
    // Width follows the viewport's aspect: half width = 5 * 400 / 600.
    expectNear(worldToScreen(v, {2 + 5.0f * 400 / 600, 1, 0}), {800, 300, 10});
    expectNear(screenToWorld(v, {400, 0, 10}), {2 - 5.0f * 400 / 600, -4, 0});
}

TEST(CameraView, PerspectiveProjectsByFieldOfViewAndRoundTrips) {
    CameraSettings s;
    s.orthographic = false;
    s.fieldOfView = 90;
    CameraView v = computeCameraView(s, {0, 0, -10}, glm::quat(1, 0, 0, 0), {600, 600});
    // 90 degrees: at distance 10 the half height is 10.
    expectNear(worldToScreen(v, {0, 10, 0}), {300, 600, 10});
    expectNear(worldToScreen(v, {0, 10, 10}), {300, 450, 20});  // farther means closer to the centre
    glm::vec3 p{3, -2, 4};
    expectNear(screenToWorld(v, worldToScreen(v, p)), p);
}

TEST(CameraView, PerspectiveTurnedAboutYLooksSideways) {
    CameraSettings s;
    s.orthographic = false;
    s.fieldOfView = 60;
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    CameraView v = computeCameraView(s, {0, 0, 0}, turned, {640, 480});
    // Forward is now +x: a point there is centred, one along +z falls to the camera's left.
    expectNear(v.forward, {1, 0, 0});
    expectNear(worldToScreen(v, {5, 0, 0}), {320, 240, 5});
    glm::vec3 left = worldToScreen(v, {5, 0, 1});
    EXPECT_LT(left.x, 320);
    EXPECT_NEAR(left.y, 240, 1e-3f);
    // A quad seen at an angle is foreshortened: its near edge is taller on screen than its far edge.
    float nearHeight = worldToScreen(v, {4, 1, 1}).y - worldToScreen(v, {4, -1, 1}).y;
    float farHeight = worldToScreen(v, {6, 1, 1}).y - worldToScreen(v, {6, -1, 1}).y;
    EXPECT_GT(nearHeight, farHeight * 1.3f);
    glm::vec3 p{7, 1, -2};
    expectNear(screenToWorld(v, worldToScreen(v, p)), p);
}

}  // namespace
}  // namespace hm::render
