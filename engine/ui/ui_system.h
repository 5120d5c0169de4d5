#pragma once
#include <SDL2/SDL_events.h>

#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/render/frame_builder.h"
#include "engine/ui/selectable.h"

namespace hm {
class Window;
}

namespace hm::ui {

class Canvas;

// Draws the canvases over the cameras (or inside one camera's view, or in the world), runs the layout groups, and routes the pointer and the
// selection focus: arrow keys, a joystick's hat, d-pad or left stick move it, return (or the
// controller's A button) confirms.
class UISystem final : public EngineSystem, public render::OverlaySource {
  public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // Feeds a window event (keys, mouse, controller); events wait for the next frame start.
    void handleEvent(const SDL_Event& event);

    // Scripted input, in screen pixels from the bottom-left; acts at once.
    void setPointer(glm::vec2 screen);
    void pointerButton(bool down);
    void scrollWheel(float notches);
    void navigate(MoveDirection direction);
    void submit();

    Selectable* selected() const { return selected_.get(); }
    void setSelected(Selectable* selectable);
    Selectable* hovered() const { return hovered_.get(); }
    // The selectable that `direction` leads to from `from`, or none.
    Selectable* findNext(Selectable& from, MoveDirection direction) const;
    // The topmost selectable under a screen point, or none.
    Selectable* hit(glm::vec2 screen) const;
    glm::vec4 screenRect(const GameObject& object) const;

    void beginFrame(World& world) override;
    void prepare(World& world) override;
    void buildWorldItems(World& world, const render::Camera& camera, render::DrawPass& pass) override;
    void buildCameraOverlay(World& world, const render::Camera& camera, render::DrawPass& pass,
                            glm::ivec2 viewportSize) override;
    void buildOverlay(World& world, render::DrawPass& pass, glm::ivec2 screenSize) override;

  private:
    enum class Placement { overlay, camera, world };
    // Appends the root canvases drawn that way, by sortOrder; for `camera`, only that camera's when given.
    void collectCanvases(Placement placement, const render::Camera* camera, std::vector<Canvas*>& out) const;
    void drawTree(GameObject& object, render::DrawPass& pass, float scale, float alpha, glm::vec4 parentRect);

    friend UISystem& install(World& world, Window* window);
    World& world_;
    Window* window_ = nullptr;
    int listener_ = 0;
    bool overlayJoined_ = false;
    std::vector<SDL_Event> queued_;
    glm::vec2 pointer_{0.0f};
    Handle<Selectable> selected_, hovered_, pressed_;
    bool stickHeld_ = false;
    std::vector<std::pair<const Graphic*, const Selectable*>> tints_;
    std::vector<Canvas*> drawList_;
};

// Adds the interface system to the world and its canvases to the render system's overlays (at once, or
// at the first frame when the render system comes later); with a window, its events feed the interface.
UISystem& install(World& world, Window* window = nullptr);

}  // namespace hm::ui
