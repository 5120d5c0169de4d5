#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/graphics.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hm::ui {
namespace {

// Two player cameras one above the other, as in split screen, on a 1280x720 screen.
class CanvasPlacement : public test::UIWorld {
  protected:
    render::Camera& camera(const std::string& name, glm::vec4 rect, uint32_t mask = 0xFFFFFFFFu) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition({0, 0, -10});
        auto* c = o.addComponent<render::Camera>();
        c->viewportRect = rect;
        c->cullingMask = mask;
        return *c;
    }
    Canvas& boundCanvas(const std::string& name, render::Camera& to) {
        auto* c = world.createObject(name).addComponent<Canvas>();
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->worldCamera = &to;
        return *c;
    }
    static int drawnBy(const render::NullDevice::Pass* pass, const void* owner) {
        return pass ? static_cast<int>(std::count(pass->owners.begin(), pass->owners.end(), owner)) : -1;
    }

    render::Camera& up = camera("up", {0, 0.5f, 1, 0.5f});
    render::Camera& down = camera("down", {0, 0, 1, 0.5f});
};

TEST_F(CanvasPlacement, ACameraCanvasDrawsOnlyInItsViewAndLaysOutInIt) {
    Canvas& hud = boundCanvas("hud-up", up);
    hud.matchWidthOrHeight = 1;  // by height: a 360-pixel view halves the 720 reference
    GameObject& barObject = world.createObject("bar", &hud.gameObject());
    auto* barRect = barObject.addComponent<UIRect>();
    barRect->anchorMin = {0, 0};
    barRect->anchorMax = {1, 1};
    barRect->sizeDelta = {0, 0};
    auto* bar = barObject.addComponent<UIImage>();
    auto& screenWide = widget<UIImage>("screen-wide", {0, 0}, {100, 100});  // on the fixture's overlay canvas
    frame();

    EXPECT_EQ(drawnBy(device.pass("up overlay"), bar), 1);
    EXPECT_EQ(device.pass("up overlay")->viewport, glm::ivec4(0, 360, 1280, 360));
    EXPECT_EQ(device.pass("down overlay"), nullptr) << "nothing is bound to the lower view";
    EXPECT_EQ(drawnBy(device.pass("overlay"), bar), 0);
    EXPECT_EQ(drawnBy(device.pass("overlay"), &screenWide), 1);
    // The canvas area is the view's, in canvas units; on screen it is exactly the view.
    EXPECT_FLOAT_EQ(hud.scale(), 0.5f);
    EXPECT_EQ(hud.size(), glm::vec2(2560, 720));
    EXPECT_EQ(ui.screenRect(barObject), glm::vec4(0, 360, 1280, 360));

    // A view that does not draw takes its canvas with it; a canvas without a camera is an overlay.
    up.setEnabled(false);
    frame();
    EXPECT_EQ(device.pass("up overlay"), nullptr);
    EXPECT_EQ(drawnBy(device.pass("overlay"), bar), 0);
    up.setEnabled(true);
    hud.worldCamera = nullptr;
    frame();
    EXPECT_EQ(drawnBy(device.pass("overlay"), bar), 1);
    EXPECT_EQ(ui.screenRect(barObject), glm::vec4(0, 0, 1280, 720));
}

TEST_F(CanvasPlacement, ThePointerFindsAButtonInTheLowerView) {
    Canvas& hud = boundCanvas("hud-down", down);
    GameObject& o = world.createObject("button", &hud.gameObject());
    auto* r = o.addComponent<UIRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {10, 10};
    r->sizeDelta = {100, 50};
    o.addComponent<UIImage>();
    auto* button = o.addComponent<Button>();
    frame();
    ui.setPointer({50, 30});  // inside the lower view's bottom-left corner
    EXPECT_EQ(ui.hovered(), button);
    ui.setPointer({50, 360 + 30});  // the same place in the upper view
    EXPECT_EQ(ui.hovered(), nullptr);
}

TEST_F(CanvasPlacement, AWorldCanvasJoinsTheCamerasThatSeeItsLayer) {
    camera("blind", {0, 0, 1, 1}, ~(1u << 26));
    auto* hint = world.createObject("hint").addComponent<Canvas>();
    hint->renderMode = RenderMode::WorldSpace;
    hint->referenceResolution = {64, 32};
    hint->scaleFactor = 2;  // text and pictures built at 2 pixels per canvas unit
    hint->gameObject().setLayer(26);
    hint->transform().setPosition({3, 2, 0});
    hint->transform().setLocalScale({1.0f / 32, 1.0f / 32, 1});
    GameObject& box = world.createObject("box", &hint->gameObject());
    auto* boxRect = box.addComponent<UIRect>();
    boxRect->anchorMin = {0, 0};
    boxRect->anchorMax = {1, 1};
    boxRect->sizeDelta = {0, 0};
    auto* image = box.addComponent<UIImage>();
    frame();

    EXPECT_EQ(drawnBy(device.pass("up"), image), 1);
    EXPECT_EQ(drawnBy(device.pass("down"), image), 1);
    EXPECT_EQ(drawnBy(device.pass("blind"), image), 0);
    EXPECT_LE(drawnBy(device.pass("overlay"), image), 0)
        << "no overlay draws it (an empty overlay draws nothing)";

    // The box fills the canvas: 64x32 canvas units, 2 by 1 world units, centred on the object.
    render::DrawPass pass;
    ui.buildWorldItems(world, up, pass);
    ASSERT_EQ(pass.vertices.size(), 4u);
    EXPECT_NEAR(pass.vertices[0].position.x, 2, 1e-5f);
    EXPECT_NEAR(pass.vertices[0].position.y, 1.5f, 1e-5f);
    EXPECT_NEAR(pass.vertices[2].position.x, 4, 1e-5f);
    EXPECT_NEAR(pass.vertices[2].position.y, 2.5f, 1e-5f);
}

TEST_F(CanvasPlacement, ViewportPointsAreFractionsOfEachView) {
    up.transform().setPosition({0, 0, -10});
    down.transform().setPosition({5, 0, -10});
    frame();
    // Each camera's own centre is the middle of its own view, whichever half of the screen it has.
    EXPECT_NEAR(up.worldToViewportPoint({0, 0, 0}).x, 0.5f, 1e-5f);
    EXPECT_NEAR(up.worldToViewportPoint({0, 0, 0}).y, 0.5f, 1e-5f);
    EXPECT_NEAR(down.worldToViewportPoint({5, 0, 0}).y, 0.5f, 1e-5f);
    glm::vec3 onScreen = down.worldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(onScreen.y / 720, 0.25f, 1e-5f)
        << "divided by the screen, the lower view's middle is a quarter";
    // Above the lower view's top edge: beyond 1 in that view.
    EXPECT_GT(down.worldToViewportPoint({5, 6, 0}).y, 1.0f);
}

}  // namespace
}  // namespace hm::ui
