/*
 * Works out how large a canvas is and where the rectangles of interface objects lie. surface()
 * picks a pixel area from the render mode, scaleFor() turns its size into pixels per canvas unit,
 * and size() divides one by the other, except in world space. UIRect::rect() and rectOf() climb
 * through the parents and resolve the rectangles on the way back down, while the free rectIn()
 * starts from a parent rectangle that is already known. Each UIRect keeps its last resolved
 * rectangle along with the inputs it came from.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/registry.h"
#include "engine/render/screen.h"

namespace hm::ui {

HM_REGISTER(Canvas, "Canvas")
HM_REGISTER(UIRect, "UIRect")

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortOrder", &Canvas::sortOrder);
    t.field("scaleMode", &Canvas::scaleMode);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("scaleFactor", &Canvas::scaleFactor);
    t.field("renderMode", &Canvas::renderMode);
    t.field("worldCamera", &Canvas::worldCamera);
}

float Canvas::scaleFor(glm::ivec2 screen) const {
    // A reference of zero or less cannot be divided by, so it takes the constant factor too. The
    // result stays above zero because sizeFor() divides by it.
    if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(std::max(1, screen.x) / referenceResolution.x);
    float logHeight = std::log2(std::max(1, screen.y) / referenceResolution.y);
    // Blending logarithms makes opposite changes cancel: with reference 1280x720, screen 2560x360
    // and match 0.5, the logs are 1 and -1 and the scale is 1, where a plain average of 2 and 0.5
    // would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::sizeFor(glm::ivec2 screen) const {
    return glm::vec2(screen) / scaleFor(screen);
}

render::Camera* Canvas::boundCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
}

glm::ivec4 Canvas::surface() const {
    if (renderMode == RenderMode::WorldSpace) {
        glm::ivec2 size = glm::max(glm::ivec2(glm::round(referenceResolution)), glm::ivec2(1));
        return {0, 0, size.x, size.y};
    }
    // Overlay mode and a camera canvas without a camera both get null here and go on to the whole
    // screen.
    if (render::Camera* camera = boundCamera()) return camera->pixelRect();
    glm::ivec2 screen = render::screenSize();
    return {0, 0, screen.x, screen.y};
}

glm::vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) return glm::vec2(surface().z, surface().w);
    glm::ivec4 s = surface();
    return sizeFor({s.z, s.w});
}

float Canvas::scale() const {
    if (renderMode == RenderMode::WorldSpace) return scaleFactor > 0 ? scaleFactor : 1.0f;
    glm::ivec4 s = surface();
    return scaleFor({s.z, s.w});
}

void Canvas::onEnable() {
    render::Registry<Canvas>::add(this);
}
void Canvas::onDisable() {
    render::Registry<Canvas>::remove(this);
}

void UIRect::reflect(TypeBuilder<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin);
    t.field("anchorMax", &UIRect::anchorMax);
    t.field("pivot", &UIRect::pivot);
    t.field("anchoredPosition", &UIRect::anchoredPosition);
    t.field("sizeDelta", &UIRect::sizeDelta);
}

glm::vec4 screenArea() {
    glm::vec2 screen = render::screenSize();
    return {0, 0, screen.x, screen.y};
}

glm::vec4 rectIn(const GameObject& object, glm::vec4 parentRect) {
    const UIRect* own = nullptr;
    // The search goes on after a UIRect is found, because a canvas later in the list still takes
    // precedence. Among several live UIRects the first counts.
    for (const auto& c : object.components()) {
        if (!c->alive()) continue;
        // A canvas fills its own area, whatever UIRect it has.
        if (isA<Canvas>(*c)) {
            glm::vec2 size = componentAs<Canvas>(c.get())->size();
            return {0, 0, size.x, size.y};
        }
        if (!own && isA<UIRect>(*c)) own = componentAs<UIRect>(c.get());
    }
    return own ? own->rectIn(parentRect) : parentRect;
}

glm::vec4 rectOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return rectIn(object, parent ? rectOf(*parent) : screenArea());
}

glm::vec4 UIRect::parentRect() const {
    // A UIRect on the canvas object itself fills the canvas.
    if (auto* c = gameObject().getComponent<Canvas>()) {
        glm::vec2 size = c->size();
        return {0, 0, size.x, size.y};
    }
    GameObject* parent = gameObject().parent();
    return parent ? rectOf(*parent) : screenArea();
}

glm::vec4 UIRect::rect() const {
    // Resolving the anchors here as well would shrink a canvas with a default UIRect to 100x100 at
    // its centre.
    if (gameObject().getComponent<Canvas>()) return parentRect();
    return rectIn(parentRect());
}

glm::vec4 UIRect::rectIn(glm::vec4 p) const {
    // This const method writes the cache, so two threads must not resolve the same UIRect at once.
    Resolved& r = resolved_;
    if (r.parent == p && r.anchorMin == anchorMin && r.anchorMax == anchorMax && r.pivot == pivot &&
        r.anchoredPosition == anchoredPosition && r.sizeDelta == sizeDelta) {
        return r.rect;
    }
    // With the default fields in a 1280x720 parent at (0, 0), both anchors fall on (640, 360), the
    // size is 100x100 and the corner lands at (590, 310).
    glm::vec2 lo = glm::vec2(p.x, p.y) + anchorMin * glm::vec2(p.z, p.w);
    glm::vec2 hi = glm::vec2(p.x, p.y) + anchorMax * glm::vec2(p.z, p.w);
    glm::vec2 size = (hi - lo) + sizeDelta;
    glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    glm::vec2 min = pivotAt - size * pivot;
    r = {p, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, {min.x, min.y, size.x, size.y}};
    return r.rect;
}

void UIRect::setSize(glm::vec2 size) {
    glm::vec4 p = parentRect();
    // Inverts the size formula in rectIn(): width 300 with anchors 0 and 1 in a parent 1280 wide
    // gives sizeDelta -980. The result holds for the present parent size; a stretched rectangle
    // still follows later changes.
    sizeDelta = size - (anchorMax - anchorMin) * glm::vec2(p.z, p.w);
}

Canvas* UIRect::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

}  // namespace hm::ui
