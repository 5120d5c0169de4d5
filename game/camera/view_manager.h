#pragma once
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace game {

class WellCamera;

// The empty band left below and above the split views, as a share of the screen's height, for a
// screen of this aspect: about 0 at 16:9, 0.126 at 4:3. Never negative (wide screens would push the
// views off the screen) and below one half.
float splitBand(float aspect);

// Viewport rectangles (x, y, width, height as shares of the screen) of the two player views in split
// screen: the upper one from the middle up, the lower one from the band up, each 0.5 - band high and
// keeping its own x and width.
struct SplitRects {
    glm::vec4 up{0.0f}, down{0.0f};
};
SplitRects splitRects(float band, glm::vec4 up, glm::vec4 down);

// Which cameras draw and where: the upper or lower player camera alone, both in a horizontal split, or
// a third, custom camera. The layout is recomputed every frame step from the screen's aspect. The level
// manager switches to split or down at entry; story commands switch at will.
class ViewManager : public hm::Behaviour {
    HM_TYPE(ViewManager)
    static void reflect(hm::TypeBuilder<ViewManager>& t);

    enum class ViewCameraType { up = 0, down = 1, split = 2, third = 3 };

    hm::Handle<hm::render::Camera> up, down;
    hm::Handle<WellCamera> wellCameraUp, wellCameraDown;
    glm::vec4 up_rect{0, 0, 1, 1}, down_rect{0, 0, 1, 1};
    hm::Handle<hm::render::Camera> thirdUsing;
    hm::Handle<WellCamera> wellCameraThird;
    float miHerDu = 1;
    ViewCameraType Type_ = ViewCameraType::up;

    // The view manager of the scene, set when one is created and cleared when it goes.
    static ViewManager* active() { return active_.get(); }

    ViewCameraType Type() const { return Type_; }
    void Type(ViewCameraType type) { Type_ = type; }
    // Forgets (and switches off) the custom camera, then lays the views out for `type` at once.
    void SwitchTo(ViewCameraType type);
    // Makes `camera` the only view (none: a log line and nothing changes).
    void SwitchToCustum(hm::render::Camera* camera);
    // The band formula, before it is kept inside [0, 0.5).
    static double f(double x);
    // The frame step: lays the views out for the current type and screen.
    void layout();

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    static inline hm::Handle<ViewManager> active_;
};

// While enabled, makes its own camera the only view, every frame step.
class SetThirdCamera : public hm::Behaviour {
    HM_TYPE(SetThirdCamera)
    static void reflect(hm::TypeBuilder<SetThirdCamera>&) {}

    void onEnable() override { warned_ = false; }
    void update() override;

  private:
    bool warned_ = false;
};

}  // namespace game
