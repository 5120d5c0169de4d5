/*
 * Decides from plain values whether the character may examine, which objects its state allows, and
 * what the box over it shows. checkCanSurvey builds on canSurvey and narrows it by state and kind
 * of object, while hintFor turns the chosen object into box, icon and word. No state is kept
 * between calls.
 */
#include "game/player/survey_rules.h"

#include "game/player/player_tuning.h"

namespace game::survey_rules {

bool canSurvey(const Surveyer& who) {
    bool stateAllows = who.state == PlayerState::Normal || who.state == PlayerState::Lying ||
                       who.state == PlayerState::Hide || who.state == PlayerState::CarryObject ||
                       who.state == PlayerState::Crawl;
    return stateAllows && who.controllable && who.timerDue && who.hp > 0 && who.inWorld;
}

bool checkCanSurvey(const Surveyer& who, bool objectActive, bool objectAllows, ObjectKind kind) {
    if (who.rolling || who.aiming || !objectActive || !canSurvey(who) || !objectAllows) return false;
    switch (who.state) {
        case PlayerState::Normal:
            return true;
        case PlayerState::CarryObject:
        case PlayerState::Lying:
            return kind.door;
        case PlayerState::Crawl:
            return kind.crawlUsable;
        // Hide ends here: canSurvey accepts it, yet no single object can be examined from it.
        default:
            return false;
    }
}

Hint hintFor(const Chosen& chosen, PlayerState state) {
    Hint hint;
    if (!chosen.any) {
        hint.change = state != PlayerState::Hide;
        return hint;
    }
    hint.box = true;
    // A locked door shows the icon only when it can be unlocked; otherwise the box says LOCK
    // without one.
    if (chosen.door && chosen.locked) {
        hint.icon = chosen.canUnlock;
        hint.text = chosen.canUnlock ? "UNLOCK" : "LOCK";
        hint.color = chosen.infoColor;
    } else if (chosen.door) {
        hint.icon = true;
        hint.text = "ENTER";
    } else {
        hint.icon = true;
        hint.text = chosen.text;
    }
    return hint;
}

bool mountsFromBelow(float feetY, float ladderTop) {
    // Feet exactly at the limit still count as below.
    return feetY <= ladderTop - player_tuning::kLadderMountBelowTop;
}

}  // namespace game::survey_rules
