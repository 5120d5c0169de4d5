#pragma once
#include <glm/vec3.hpp>

#include "game/minigames/lock_game/lock_parts.h"

namespace game::lock {

// Where the lock's pieces go, in the local units of their parent (canvas units for interface pieces).
// Pin i stands `unit` x `spaceX` x i to the right of pin 0 and one `unit` higher per height step.
struct Layout {
    glm::vec3 originDownPosition{0.0f};
    glm::vec3 originUpPosition{0.0f};
    float lockedYPosition = 0;
    float NYPosition = 0;
    float unit = 1;
    float spaceX = 1;
};

glm::vec3 lowerPartAt(const Layout& layout, int pin, int height, float offsetY);
// The upper part rides on the lower one, except that a set pin below its lock height leaves it caught
// at the lock height.
glm::vec3 upperPartAt(const Layout& layout, int pin, int height, bool isLocked, int lockHeight,
                      float offsetY);
glm::vec3 markerAt(const Layout& layout, int pin);
// A pick keeps its x and z; its y follows its height.
glm::vec3 pickAt(const Layout& layout, glm::vec3 now, int height);

// Puts a pin's parts and marker where its height says, and shows the marker exactly while it is set.
void drawPin(const Layout& layout, const LockGameTeam& team, const LockGameLockType& type);
// Gives a pin its type's pictures (sized pixelScale canvas units a pixel when above 0).
void dressPin(const LockGameTeam& team, const LockGameLockType& type, float pixelScale);
void drawPick(const Layout& layout, const LockGameTool& tool);

}  // namespace game::lock
