/*
 * Pins an interface element to a world point by taking the point's place in the camera view,
 * scaling it to the canvas and storing it relative to the parent; when the target, the canvas or a
 * camera is lacking, the element stays where it was.
 */
#include "game/camera/follow_in_view.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace game {

HM_REGISTER(FollowInView, "FollowInView")

void FollowInView::reflect(hm::TypeBuilder<FollowInView>& t) {
    t.field("target", &FollowInView::target).field("worldOffset", &FollowInView::worldOffset);
}

void FollowInView::place() {
    hm::GameObject* followed = target.get();
    auto* rect = gameObject().getComponent<hm::ui::UIRect>();
    hm::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!followed || !canvas) return;
    hm::render::Camera* camera = canvas->boundCamera();
    if (!camera) camera = hm::render::Camera::main();
    if (!camera) return;
    glm::vec3 inView = camera->worldToViewportPoint(followed->transform().position() + worldOffset);
    glm::vec2 size = canvas->size();
    glm::vec4 parent = rect->parentRect();
    // Both anchors go to one corner, so the position below is a plain offset from it.
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Behind the camera there is nothing to point at: far off the canvas.
    glm::vec2 at = inView.z > 0 ? glm::vec2(inView) * size : glm::vec2(-10.0f) * size;
    // On an 800 by 600 canvas, (0.5, 0.25) in view is (400, 150); a parent starting at (100, 50)
    // leaves (300, 100).
    rect->anchoredPosition = at - glm::vec2(parent.x, parent.y);
}

}  // namespace game
