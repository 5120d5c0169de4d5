/*
 * Keeps a list of characters from trigger enter and exit events and answers questions about it.
 * Each change to the list is followed by the callback, if one is set, so the callback sees the new
 * contents. Handles to characters that no longer exist can remain in the list, so the queries skip
 * them.
 */
#include "game/interactables/doors/induction_area.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(InductionArea, "InductionArea")

void InductionArea::reflect(hm::TypeBuilder<InductionArea>&) {}

PlayerControl* InductionArea::getClosestPlayer(glm::vec3 position) const {
    PlayerControl* closest = nullptr;
    float best = 0;
    for (const auto& entry : InsidePlayerz) {
        PlayerControl* pc = entry.get();
        if (!pc) continue;
        float d = glm::distance(pc->transform().position(), position);
        // The first live entry is taken whatever its distance, so best needs no large starting
        // value; the strict < keeps the earlier one on a tie.
        if (!closest || d < best) {
            closest = pc;
            best = d;
        }
    }
    return closest;
}

bool InductionArea::anyInside() const {
    return std::any_of(InsidePlayerz.begin(), InsidePlayerz.end(), [](const auto& h) { return static_cast<bool>(h); });
}

void InductionArea::SetSize(float s) {
    if (auto* circle = gameObject().getComponent<hm::CircleCollider>()) circle->setRadius(s);
    if (auto* box = gameObject().getComponent<hm::BoxCollider>()) box->setSize({s, s});
}

void InductionArea::onTriggerEnter(hm::Collider& other) {
    auto* pc = other.gameObject().getComponent<PlayerControl>();
    if (!pc) return;
    InsidePlayerz.emplace_back(pc);
    if (OnInsidePlayerCountChange) OnInsidePlayerCountChange();
}

// Removes one entry per exit, matching the one added per enter. A character that was not listed
// causes no callback.
void InductionArea::onTriggerExit(hm::Collider& other) {
    auto* pc = other.gameObject().getComponent<PlayerControl>();
    if (!pc) return;
    auto it = std::find(InsidePlayerz.begin(), InsidePlayerz.end(), hm::Handle<PlayerControl>(pc));
    if (it == InsidePlayerz.end()) return;
    InsidePlayerz.erase(it);
    if (OnInsidePlayerCountChange) OnInsidePlayerCountChange();
}

}  // namespace game
