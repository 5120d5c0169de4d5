#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace hm::render {
class Camera;
}

namespace hm::ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Where a canvas draws:
// - ScreenSpaceOverlay: over every camera, across the whole screen.
// - ScreenSpaceCamera: inside the viewport of `worldCamera` only, right after that camera and only while
//   it draws; it lays out and scales by the viewport's size, so one player's display stays in that
//   player's view in split screen. Without a camera it acts as an overlay.
// - WorldSpace: placed in the world by its object's transform, `referenceResolution` canvas units wide
//   and high and centred on the object, one canvas unit per local unit; drawn by every camera that sees
//   its object's layer, over that camera's sprites.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of an interface. Its children lay out in canvas units: with ScaleWithScreenSize, the
// reference resolution maps to the surface (the screen, or its camera's viewport) by blending (in log
// space) the width ratio (match 0) and the height ratio (match 1). Canvases draw in order of sortOrder.
class Canvas : public Behaviour {
    HM_TYPE(Canvas)

    int sortOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only; in world space, pixels per canvas unit for text
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<render::Camera> worldCamera;

    float scaleFor(glm::ivec2 screen) const;
    // The canvas area in canvas units, from the bottom-left corner.
    glm::vec2 sizeFor(glm::ivec2 screen) const;
    // The camera this canvas is bound to: its worldCamera in ScreenSpaceCamera mode, else none.
    render::Camera* boundCamera() const;
    // What the canvas lays out on, in screen (or target) pixels from the bottom-left: the screen, its
    // camera's viewport, or in world space its reference resolution from (0, 0).
    glm::ivec4 surface() const;
    // The canvas area in canvas units for its own surface.
    glm::vec2 size() const;
    // Pixels per canvas unit on its own surface.
    float scale() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Canvas>& t);
};

// A rectangle inside its parent's rectangle (or the canvas): the anchors mark fractions of the parent,
// the pivot a fraction of this rectangle; the anchored position moves the pivot from the anchors'
// reference point, and sizeDelta is the size beyond the anchors' span.
class UIRect : public Behaviour {
    HM_TYPE(UIRect)

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // x, y (bottom-left), width, height in canvas units.
    glm::vec4 rect() const;
    // The rectangle inside a parent rectangle. The last answer is kept and given again until the parent
    // rectangle (the screen size, for the outermost) or one of the fields above changes.
    glm::vec4 rectIn(glm::vec4 parent) const;
    glm::vec2 size() const { return glm::vec2(rect().z, rect().w); }
    // Sets sizeDelta so the rectangle gets this size whatever its anchors.
    void setSize(glm::vec2 size);
    glm::vec4 parentRect() const;
    Canvas* canvas() const;

    static void reflect(TypeBuilder<UIRect>& t);

  private:
    struct Resolved {
        glm::vec4 parent{-1.0f};
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{-1.0f};
        glm::vec4 rect{0.0f};
    };
    mutable Resolved resolved_;
};

// The rectangle of an object from its parent's and its own UIRect (none: the parent's rectangle).
glm::vec4 rectOf(const GameObject& object);
// The same, given the rectangle of the object's parent (the screen for a root), without walking up:
// for passes that go down the tree.
glm::vec4 rectIn(const GameObject& object, glm::vec4 parentRect);
// The screen in canvas units of no canvas: what the outermost objects lie in.
glm::vec4 screenArea();

}  // namespace hm::ui
