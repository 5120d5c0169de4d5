/*
 * Trigger events add and remove one entry per body collider, so the list doubles as a count of the
 * colliders inside. The queries read that list and pass over destroyed characters, and one of them
 * also removes duplicates. Entries are weak handles, so a character destroyed inside the area
 * leaves an empty one until DeleteNull runs.
 */
#include "game/player/sensing/player_checker.h"

#include <algorithm>

#include "game/player/player_control.h"

namespace game {

HM_REGISTER(PlayerChecker, "PlayerChecker")

void PlayerChecker::reflect(hm::TypeBuilder<PlayerChecker>&) {}

// A character is in the area when its body is: its own trigger areas (the shot area reaches 9 units
// ahead) would put it in every area it looks at.
void PlayerChecker::onTriggerEnter(hm::Collider& other) {
    if (other.isTrigger) return;
    if (auto* pc = other.gameObject().getComponentInParent<PlayerControl>()) Players.emplace_back(pc);
}

void PlayerChecker::onTriggerExit(hm::Collider& other) {
    if (other.isTrigger) return;
    auto* pc = other.gameObject().getComponentInParent<PlayerControl>();
    if (!pc) return;
    auto it = std::find(Players.begin(), Players.end(), hm::Handle<PlayerControl>(pc));
    // Removes a single entry. With two body colliders inside, the first to leave still keeps the
    // character listed.
    if (it != Players.end()) Players.erase(it);
}

void PlayerChecker::DeleteNull() {
    std::erase_if(Players, [](const hm::Handle<PlayerControl>& h) { return !h; });
}

// Returns the member list itself, duplicates included, so a later enter or exit changes what the
// caller holds.
const std::vector<hm::Handle<PlayerControl>>& PlayerChecker::GetPlayerz() {
    DeleteNull();
    return Players;
}

std::vector<PlayerControl*> PlayerChecker::GetLivePlayerz() {
    std::vector<PlayerControl*> live;
    for (const auto& h : Players) {
        PlayerControl* pc = h.get();
        if (pc && pc->HP.V() != 0) live.push_back(pc);
    }
    return live;
}

std::vector<PlayerControl*> PlayerChecker::GetLivePlayerzOnce() {
    std::vector<PlayerControl*> live = GetLivePlayerz();
    std::vector<PlayerControl*> once;
    for (PlayerControl* pc : live) {
        // Keeps the order of first entry: A, B, A becomes A, B.
        if (std::find(once.begin(), once.end(), pc) == once.end()) once.push_back(pc);
    }
    return once;
}

// Counts characters with 0 hit points too, and returns null when nobody is inside. At equal
// distance the earlier entry wins.
PlayerControl* PlayerChecker::GetNearest(const hm::Transform& from) {
    PlayerControl* nearest = nullptr;
    float best = 0;
    for (const auto& h : Players) {
        PlayerControl* pc = h.get();
        if (!pc) continue;
        float d = glm::distance(pc->transform().position(), from.position());
        if (!nearest || d < best) {
            nearest = pc;
            best = d;
        }
    }
    return nearest;
}

float PlayerChecker::GetMaxHeight() {
    // Starting from 0 makes an empty area report 0.
    float highest = 0;
    for (const auto& h : Players) {
        if (PlayerControl* pc = h.get()) highest = std::max(highest, pc->Height());
    }
    return highest;
}

}  // namespace game
