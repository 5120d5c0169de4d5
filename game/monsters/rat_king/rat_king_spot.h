#pragma once
#include "engine/core/type_registry.h"

namespace game {

class SmallScene;

// In a room: when the simple player comes into the room, the rat king in play comes after her from
// this spot, at this spot's speed.
class RatKingSpot : public hm::Behaviour {
    HM_TYPE(RatKingSpot)
    static void reflect(hm::TypeBuilder<RatKingSpot>& t);

    float walkSpeed = 1;

    void playerEnterSmallScene(SmallScene* room);
};

// In a room: when the simple player comes into the room, the rat king in play is put away (its object
// switched off), so it neither moves nor catches until something switches it on again.
class CloseRatKing : public hm::Behaviour {
    HM_TYPE(CloseRatKing)
    static void reflect(hm::TypeBuilder<CloseRatKing>& t);

    void playerEnterSmallScene(SmallScene* room);
};

}  // namespace game
