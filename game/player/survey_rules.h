#pragma once
#include <cstddef>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "game/level/player_state.h"

// The rules of examining objects, as plain functions of what the character senses.
namespace game::survey_rules {

// What the character's side of an examination depends on this frame.
struct Surveyer {
    PlayerState state = PlayerState::Normal;
    bool controllable = true;
    // The pause after an examination has run out (read, never consumed: only a press refreshes it).
    bool timerDue = true;
    float hp = 1;
    // The level is in play (no menu, no game over, no scene change) and no screen is changing.
    bool inWorld = true;
    bool rolling = false;
    bool aiming = false;
};

// The character may examine anything at all.
bool canSurvey(const Surveyer& who);

// What the character may examine in the states that limit it.
struct ObjectKind {
    bool door = false;          // a room door: also while lying or carrying
    bool crawlUsable = false;   // a pipe gate: also while crawling
};

// The character may examine this object now: lying or carrying allows doors only, crawling pipe gates
// only.
bool checkCanSurvey(const Surveyer& who, bool objectActive, bool objectAllows, ObjectKind kind);

// Of `count` candidates listed in CanSurveyObjectz order (the latest entered first), the index of the
// one with the highest priority; on a tie the later one in the list (the one entered earliest). -1 for
// none.
template <class PriorityAt>
int choose(size_t count, PriorityAt&& priorityAt) {
    int best = -1;
    float bestPriority = 0;
    for (size_t i = 0; i < count; ++i) {
        float p = priorityAt(i);
        if (best < 0 || p >= bestPriority) {
            best = static_cast<int>(i);
            bestPriority = p;
        }
    }
    return best;
}

// The examine box over the character.
struct Hint {
    bool change = true;  // false: leave box and icon as they are (the hiding place keeps its own)
    bool box = false;
    bool icon = false;
    std::string_view text;
    glm::vec4 color{1.0f};
};

struct Chosen {
    bool any = false;
    bool door = false;
    bool locked = false;
    bool canUnlock = false;
    glm::vec4 infoColor{0, 1, 0, 1};
    std::string_view text;  // the object's own word (not for doors)
};

Hint hintFor(const Chosen& chosen, PlayerState state);

// A ladder is mounted from below while the feet are no higher than this far under its top.
bool mountsFromBelow(float feetY, float ladderTop);

}  // namespace game::survey_rules
