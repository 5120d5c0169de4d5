#pragma once
#include <span>

namespace game {

class SmallScene;

// Someone the room lights burn for: a player character, its room and where it stands.
struct LightViewer {
    const SmallScene* room = nullptr;
    float x = 0;
};

namespace light_rules {

// Someone is in the room.
bool roomIsLit(const SmallScene* room, std::span<const LightViewer> viewers);
// Someone in the light's room stands within `distance` of it, measured along x only.
bool burnsNear(const SmallScene* room, float lightX, std::span<const LightViewer> viewers, float distance);

}  // namespace light_rules
}  // namespace game
