/*
 * Holds an object inside its room by correcting its position on enable and on each update. The
 * arithmetic sits in clampInRoom, which needs no scene objects, while clamp() gathers the
 * position, the half width and the room's extent for it.
 */
#include "game/level/rooms/clamp_in_small_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/level/rooms/small_scene.h"

namespace game {

HM_REGISTER(ClampInSmallScene, "ClampInSmallScene")

void ClampInSmallScene::reflect(hm::TypeBuilder<ClampInSmallScene>& t) {
    t.field("inSmallScene", &ClampInSmallScene::inSmallScene).field("outPoint", &ClampInSmallScene::outPoint);
    t.method("updateSmallSceneByParent", &ClampInSmallScene::updateSmallSceneByParent);
}

// In a room from x 0 to 10 with half width 1, an x of 12 becomes 9. In a room from 0 to 2 with
// half width 1.5 the bounds cross at 1.5 and 0.5, and the result is 0.5.
glm::vec2 clampInRoom(glm::vec2 at, const RoomExtent& room, float halfWidth, bool walkableOnlyBottom) {
    // Lower bound first, then the upper: std::clamp with crossed bounds is undefined.
    at.x = std::min(std::max(at.x, room.min.x + halfWidth), room.max.x - halfWidth);
    at.y = walkableOnlyBottom ? room.min.y : std::min(std::max(at.y, room.min.y), room.max.y);
    return at;
}

void ClampInSmallScene::updateSmallSceneByParent() {
    inSmallScene = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    clamp();
}

void ClampInSmallScene::clamp() {
    SmallScene* room = inSmallScene.get();
    if (!room || !room->background) return;
    glm::vec3 at = transform().position();
    hm::GameObject* edge = outPoint.get();
    // The absolute distance lets the marker sit on either side of the object.
    float half = edge ? std::abs(edge->transform().position().x - at.x) : 0.0f;
    glm::vec2 kept = clampInRoom(glm::vec2(at), room->extent(), half, room->walkableOnlyBottom);
    if (kept.x != at.x || kept.y != at.y) transform().setPosition({kept, at.z});
}

void ClampInSmallScene::onEnable() {
    clamp();
}

void ClampInSmallScene::update() {
    clamp();
}

}  // namespace game
