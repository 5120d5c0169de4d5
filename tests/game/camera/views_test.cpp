/*
 * Moves a view manager between two player cameras and a custom one, and reads back the cameras'
 * enabled flags, viewport rectangles and fields of view. The fixture builds the cameras, their
 * keepers and the manager in a world stepped by hand with a null renderer. A test asks for a view,
 * usually steps the world so that the components can update, and then checks the result. Tests
 * that depend on the screen's shape set its size first.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "game/camera/camera_fit.h"
#include "game/camera/view_manager.h"
#include "game/camera/well_camera.h"
#include "tests/support/recorder.h"

namespace game {
namespace {

using ViewType = ViewManager::ViewCameraType;

// A level's two player cameras with their field-of-view keepers, a custom camera and a view manager,
// on a screen whose size each test sets.
class Views : public ::testing::Test {
  protected:
    // Both pointers are borrowed from components on a world object, so they are good only while
    // that object lives.
    struct Shot {
        hm::render::Camera* camera;
        WellCamera* keeper;
    };
    Shot shot(const std::string& name) {
        hm::GameObject& o = w.world.createObject(name);
        auto* camera = o.addComponent<hm::render::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 8;
        auto* keeper = o.addComponent<WellCamera>();
        return {camera, keeper};
    }
    // The render system and the render namespace each take a screen size. Setting both here keeps
    // them equal, whichever one a component reads.
    void screen(int width, int height) {
        render.setScreenSize({width, height});
        hm::render::setScreenSize({width, height});
    }
    hm::test::ManualWorld w;
    hm::render::RenderSystem& render = hm::render::installNull(w.world, {1280, 720});
    Shot up = shot("up"), down = shot("down"), third = shot("third");
    // Members are initialised in the order they are declared, so this lambda must stay below the
    // world and the shots it reads.
    ViewManager* views = [this] {
        auto* v = w.world.createObject("views").addComponent<ViewManager>();
        v->up = up.camera;
        v->down = down.camera;
        v->wellCameraUp = up.keeper;
        v->wellCameraDown = down.keeper;
        v->down_rect = {0, 0, 1, 1};
        v->up_rect = {0, 0, 1, 1};
        return v;
    }();
};

TEST_F(Views, SplitScreenOnANarrowScreenAndBackToOnePlayer) {
    screen(1024, 768);
    w.step();
    views->SwitchTo(ViewType::split);
    w.step();
    EXPECT_TRUE(up.camera->enabled());
    EXPECT_TRUE(down.camera->enabled());
    EXPECT_NEAR(up.camera->viewportRect.y, 0.5f, 1e-6f);
    // The upper view runs from 0.5 to 0.87367, which leaves a band of 0.12633 above it, as tall as
    // the one below the lower view.
    EXPECT_NEAR(up.camera->viewportRect.w, 0.5f - 0.12633f, 1e-4f);
    EXPECT_NEAR(down.camera->viewportRect.y, 0.12633f, 1e-4f);
    // Split views keep the original framing: their keepers rest.
    EXPECT_FALSE(up.keeper->enabled());
    EXPECT_FLOAT_EQ(up.camera->fieldOfView, 8);
    EXPECT_FLOAT_EQ(down.camera->fieldOfView, 8);
    // The pixels the lower view covers: a band of 97 pixels below it.
    EXPECT_EQ(down.camera->pixelRect().y, 97);

    views->SwitchTo(ViewType::down);
    w.step();
    EXPECT_FALSE(up.camera->enabled());
    EXPECT_TRUE(down.camera->enabled());
    EXPECT_EQ(down.camera->viewportRect, glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(down.keeper->enabled());
    // The expected angle is the base 8 scaled by how much narrower the screen is than 16:9: 8 *
    // (16/9) / (4/3) = 10.6667.
    EXPECT_NEAR(down.camera->fieldOfView, 10.6667f, 1e-3f) << "the single view widens on 4:3";
}

TEST_F(Views, ACustomCameraIsForgottenWhenTheViewsSwitchBack) {
    hm::test::LogCapture log;
    views->SwitchTo(ViewType::split);
    // Only the camera is passed in; the manager has to find the keeper on the camera's object by
    // itself, which the wellCameraThird check below proves.
    views->SwitchToCustum(third.camera);
    w.step();
    EXPECT_EQ(views->Type(), ViewType::third);
    EXPECT_TRUE(third.camera->enabled());
    EXPECT_FALSE(up.camera->enabled());
    EXPECT_FALSE(down.camera->enabled());
    EXPECT_EQ(views->wellCameraThird.get(), third.keeper);

    views->SwitchTo(ViewType::up);
    w.step();
    EXPECT_FALSE(third.camera->enabled());
    EXPECT_EQ(views->thirdUsing.get(), nullptr);
    EXPECT_EQ(views->wellCameraThird.get(), nullptr);
    EXPECT_TRUE(up.camera->enabled());

    // No camera at all: said so, and nothing changes.
    views->SwitchToCustum(nullptr);
    EXPECT_EQ(views->Type(), ViewType::up);
    EXPECT_TRUE(log.contains("沒有可切換的攝影機"));
}

TEST_F(Views, SetThirdCameraTakesTheViewAndTheManagerLeavesNoTrace) {
    third.camera->gameObject().addComponent<SetThirdCamera>();
    w.step();
    EXPECT_EQ(ViewManager::active(), views);
    EXPECT_EQ(views->Type(), ViewType::third);
    EXPECT_TRUE(third.camera->enabled());

    // The capture starts after the first switch, so it holds only what is logged once the
    // manager's object is destroyed and three more frames have run.
    hm::test::LogCapture log;
    w.world.destroy(&views->gameObject());
    w.step(3);
    EXPECT_EQ(ViewManager::active(), nullptr);
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("沒有ViewManager") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "once, not every frame";
}

TEST_F(Views, CameraFitPillarboxesOnceTheScreenChanges) {
    auto* fit = down.camera->gameObject().addComponent<CameraFit>();
    w.step();
    EXPECT_EQ(down.camera->viewportRect.z, 1);
    screen(2520, 1080);
    w.step();
    // 2520 by 1080 is 2.3333 wide to 1 high, so a 16:9 picture fills 1.7778 / 2.3333 = 0.7619 of
    // the width. Half of the remaining 0.2381 goes on the left, giving x = 0.11905.
    EXPECT_NEAR(down.camera->viewportRect.z, 0.7619f, 1e-4f);
    EXPECT_NEAR(down.camera->viewportRect.x, 0.11905f, 1e-4f);
    EXPECT_EQ(fit->ScreenSizeX, 2520);
    // The view manager keeps the fitted x and width in split screen.
    views->SwitchTo(ViewType::split);
    // Read without a step in between, so SwitchTo itself must have written the rectangle.
    EXPECT_NEAR(down.camera->viewportRect.z, 0.7619f, 1e-4f);
    EXPECT_EQ(down.camera->viewportRect.w, 0.5f);
}

}  // namespace
}  // namespace game
