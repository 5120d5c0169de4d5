/*
 * Turns the lock's logical state, pin indices and height steps, into positions for its pieces. The
 * ...At functions are pure arithmetic on a Layout; drawPin and drawPick pass their results to
 * minigame::place, while dressPin only sets pictures. Pieces whose handle is empty are skipped, so
 * a lock may lack some of them.
 */
#include "game/minigames/lock_game/lock_view.h"

#include "game/minigames/ui_piece.h"

namespace game::lock {

glm::vec3 lowerPartAt(const Layout& layout, int pin, int height, float offsetY) {
    const glm::vec3& o = layout.originDownPosition;
    // With unit 10 and spaceX 2, pin 3 at height 4 stands 60 right of the origin and 40 above it,
    // plus offsetY.
    return {o.x + layout.unit * layout.spaceX * static_cast<float>(pin),
            o.y + layout.unit * static_cast<float>(height) + offsetY, o.z};
}

glm::vec3 upperPartAt(const Layout& layout, int pin, int height, bool isLocked, int lockHeight,
                      float offsetY) {
    const glm::vec3& o = layout.originUpPosition;
    // With lockHeight 3, a locked pin at height 1 is drawn at 3 and one at 4 stays at 4; an
    // unlocked pin at 1 is drawn at 1.
    int h = isLocked && height < lockHeight ? lockHeight : height;
    return {o.x + layout.unit * layout.spaceX * static_cast<float>(pin),
            o.y + layout.unit * static_cast<float>(h) + offsetY, o.z};
}

glm::vec3 markerAt(const Layout& layout, int pin) {
    return {layout.originDownPosition.x + layout.unit * layout.spaceX * static_cast<float>(pin),
            layout.lockedYPosition, 0};
}

glm::vec3 pickAt(const Layout& layout, glm::vec3 now, int height) {
    return {now.x, layout.NYPosition + layout.unit * static_cast<float>(height), now.z};
}

void drawPin(const Layout& layout, const LockGameTeam& team, const LockGameLockType& type) {
    if (hm::GameObject* down = team.down.get())
        minigame::place(*down, lowerPartAt(layout, team.index, team.height, type.offsetYPosition));
    if (hm::GameObject* up = team.up.get())
        minigame::place(*up, upperPartAt(layout, team.index, team.height, team.isLocked, type.lockHeight,
                                         type.offsetYPosition));
    if (hm::GameObject* marker = team.locked.get()) {
        minigame::place(*marker, markerAt(layout, team.index));
        // Compared first so that setActive runs on a change, not on each draw.
        if (marker->activeSelf() != team.isLocked) marker->setActive(team.isLocked);
    }
}

void dressPin(const LockGameTeam& team, const LockGameLockType& type, float pixelScale) {
    if (hm::GameObject* down = team.down.get()) minigame::showSprite(*down, type.down, pixelScale);
    if (hm::GameObject* up = team.up.get()) minigame::showSprite(*up, type.up, pixelScale);
}

void drawPick(const Layout& layout, const LockGameTool& tool) {
    if (hm::GameObject* pick = tool.tool.get())
        minigame::place(*pick, pickAt(layout, minigame::localPlace(*pick), tool.height));
}

}  // namespace game::lock
