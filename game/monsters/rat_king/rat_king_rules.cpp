/*
 * Decides the rat king's next mode and the orders to its animator from one frame's senses, without
 * touching the scene. The round goes from goToPlayer through catchingPlayer01 and catchingPlayer02
 * and back; other modes are returned as they came. Optional fields left unset in the answer mean
 * no change.
 */
#include "game/monsters/rat_king/rat_king_rules.h"

namespace game {

RatKingAct ratKingStep(const RatKingSenses& s) {
    RatKingAct act;
    act.mode = s.mode;
    switch (s.mode) {
        case RatKingMode::goToPlayer:
            if (s.distance > s.nearDistance) {
                if (!s.walk) {
                    act.walk = true;
                    act.crossFadeTo = kRatKingRun;
                } else {
                    act.chase = s.reachedState == kRatKingRun;
                }
            } else {
                act.mode = RatKingMode::catchingPlayer01;
                act.crossFadeTo = kRatKingGrab;
                act.walk = false;
                act.toCatch = true;
            }
            break;
        case RatKingMode::catchingPlayer01:
            // The gap between the two distances prevents wavering: with 0.3 and 0.6, a player at
            // 0.5 is chased if no grab has begun, but does not break one off. Since the grab
            // cleared "walk", going back makes the next step fade into the run again.
            if (s.distance > s.nearDistance2) {
                act.mode = RatKingMode::goToPlayer;
                act.toCatch = false;
            } else if (s.reachedState == kRatKingGrab) {
                act.mode = RatKingMode::catchingPlayer02;
                act.toCatch = false;
            }
            break;
        // Distance no longer counts here: after a grab that caught nobody, it runs again only when
        // the stand is reached.
        case RatKingMode::catchingPlayer02:
            if (s.reachedState == kRatKingStand) {
                act.mode = RatKingMode::goToPlayer;
                act.toCatch = false;
                act.playState = kRatKingStand;
            }
            break;
        default:
            break;
    }
    return act;
}

bool ratKingMayCatch(RatKingMode mode) {
    return mode == RatKingMode::catchingPlayer01 || mode == RatKingMode::catchingPlayer02;
}

float faceSignTowards(float x, float targetX, float currentSign) {
    if (targetX < x) return -1;
    if (targetX > x) return 1;
    return currentSign;
}

}  // namespace game
