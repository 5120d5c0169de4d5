/*
 * Turns one state, Type_, into the enabled flags and viewport rectangles of the cameras.
 * SwitchTo() and SwitchToCustum() change the state and call layout() at once; update() calls it
 * again each step, so a new screen size or a type set through Type() is picked up. The level
 * manager's hook and SetThirdCamera reach the instance through active(), which awake() fills.
 */
#include "game/camera/view_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "game/camera/camera_move.h"
#include "game/camera/camera_tuning.h"
#include "game/camera/well_camera.h"
#include "game/level/game_manager.h"

namespace game {

HM_REGISTER(ViewManager, "ViewManager")
HM_REGISTER(SetThirdCamera, "SetThirdCamera")

void ViewManager::reflect(hm::TypeBuilder<ViewManager>& t) {
    t.field("up", &ViewManager::up)
        .field("down", &ViewManager::down)
        .field("wellCameraUp", &ViewManager::wellCameraUp)
        .field("wellCameraDown", &ViewManager::wellCameraDown)
        .field("up_rect", &ViewManager::up_rect)
        .field("down_rect", &ViewManager::down_rect)
        .field("Type_", &ViewManager::Type_);
}

double ViewManager::f(double x) {
    return x * camera_tuning::kBandSlope + camera_tuning::kBandOffset;
}

float splitBand(float aspect) {
    float band = static_cast<float>(ViewManager::f(static_cast<double>(aspect)));
    // The upper limit is the largest float below 0.5, so the 0.5 - band height of a split view
    // stays above 0.
    return std::clamp(band, 0.0f, std::nextafter(0.5f, 0.0f));
}

SplitRects splitRects(float band, glm::vec4 up, glm::vec4 down) {
    // Band 0.126 gives height 0.374: the upper view covers 0.5 to 0.874, the lower 0.126 to 0.5,
    // so they meet in the middle.
    float height = 0.5f - band;
    return {{up.x, 0.5f, up.z, height}, {down.x, band, down.z, height}};
}

namespace {

void enable(hm::Behaviour* b, bool on) {
    // Acts only on a real change, since layout() runs every step; null is ignored, so callers can
    // pass unset handles as they are.
    if (b && b->enabled() != on) b->setEnabled(on);
}

// Keeps the camera's x and width, takes y and height from `rect`.
void placeVertically(hm::render::Camera* camera, glm::vec4 rect) {
    if (!camera) return;
    // In this vec4, w holds the height and z the width.
    camera->viewportRect.y = rect.y;
    camera->viewportRect.w = rect.w;
}

}  // namespace

void ViewManager::SwitchTo(ViewCameraType type) {
    // Must come before the reset: the old custom camera can be switched off only while thirdUsing
    // still refers to it.
    enable(thirdUsing.get(), false);
    thirdUsing.reset();
    wellCameraThird.reset();
    Type_ = type;
    layout();
}

void ViewManager::SwitchToCustum(hm::render::Camera* camera) {
    if (!camera) {
        hm::log::warning("ViewManager: 沒有可切換的攝影機");
        return;
    }
    // SetThirdCamera passes the same camera at each step, and that one must not be switched off
    // and on again.
    if (thirdUsing.get() != camera) enable(thirdUsing.get(), false);
    enable(up.get(), false);
    enable(down.get(), false);
    // Comes after the two switch-offs, so a camera that is also up or down ends enabled.
    enable(camera, true);
    thirdUsing = hm::Handle<hm::render::Camera>(camera);
    wellCameraThird = hm::Handle<WellCamera>(camera->gameObject().getComponent<WellCamera>());
    Type_ = ViewCameraType::third;
    layout();
}

void ViewManager::layout() {
    glm::ivec2 screen = hm::render::screenSize();
    // A height of 0 would divide by zero; the framed aspect is used then.
    float aspect = screen.y > 0 ? static_cast<float>(screen.x) / screen.y : camera_tuning::kFramedAspect;
    miHerDu = splitBand(aspect);
    hm::render::Camera* upper = up.get();
    hm::render::Camera* lower = down.get();
    switch (Type_) {
        case ViewCameraType::up:
        case ViewCameraType::down: {
            bool isUp = Type_ == ViewCameraType::up;
            enable(thirdUsing.get(), false);
            enable(upper, isUp);
            enable(lower, !isUp);
            placeVertically(isUp ? upper : lower, isUp ? up_rect : down_rect);
            // Both keepers go back on, as a split may have turned them off.
            enable(wellCameraUp.get(), true);
            enable(wellCameraDown.get(), true);
            break;
        }
        case ViewCameraType::split: {
            enable(thirdUsing.get(), false);
            enable(upper, true);
            enable(lower, true);
            SplitRects rects = splitRects(miHerDu, upper ? upper->viewportRect : glm::vec4(0, 0, 1, 1),
                                          lower ? lower->viewportRect : glm::vec4(0, 0, 1, 1));
            placeVertically(upper, rects.up);
            placeVertically(lower, rects.down);
            for (WellCamera* keeper : {wellCameraUp.get(), wellCameraDown.get()}) {
                if (!keeper) continue;
                enable(keeper, false);
                // A disabled keeper no longer updates its camera, so a widened field of view would
                // stay; the split draws with the original one.
                keeper->setOriginFoV();
            }
            break;
        }
        case ViewCameraType::third:
            enable(thirdUsing.get(), true);
            enable(wellCameraThird.get(), true);
            break;
    }
}

void ViewManager::awake() {
    active_ = hm::Handle<ViewManager>(this);
}

void ViewManager::update() {
    layout();
}

void ViewManager::onDestroy() {
    // The handle already reads none; forgetting it keeps a later manager from being confused with it.
    if (!active_) active_.reset();
}

void SetThirdCamera::update() {
    ViewManager* views = ViewManager::active();
    auto* own = gameObject().getComponent<hm::render::Camera>();
    if (!views || !own) {
        // One warning per enabling instead of one per step; onEnable() re-arms it.
        if (!warned_) hm::log::warning("[" + gameObject().name() + "]沒有ViewManager或攝影機，無法切換鏡頭");
        warned_ = true;
        return;
    }
    views->SwitchToCustum(own);
}

namespace {
// The level manager chooses the views at entry through this.
[[maybe_unused]] const bool viewHookInstalled = [] {
    GameManager::hooks().switchViews = [](GameManager::View view) {
        ViewManager* views = ViewManager::active();
        if (!views) {
            hm::log::warning("場景沒有ViewManager，不切換鏡頭");
            return;
        }
        // Any view other than split becomes down; this hook does not choose the up view.
        views->SwitchTo(view == GameManager::View::split ? ViewManager::ViewCameraType::split
                                                         : ViewManager::ViewCameraType::down);
    };
    return true;
}();
}  // namespace

}  // namespace game
