/*
 * Two behaviours that check their areas on every update and start a talk on the shared big runner
 * once enough players are present. One counts areas that hold a live player, the other counts the
 * different players in a single area. After starting the talk each deactivates its own object.
 * OnTalkOver is not among the reflected fields, so it has to be set from code.
 */
#include "game/story/triggers/area_talk_triggers.h"

#include "game/player/sensing/player_checker.h"
#include "game/story/triggers/talk_trigger.h"

namespace game {

HM_REGISTER(TalkTriggerMultiPlayer, "TalkTriggerMultiPlayer")
HM_REGISTER(TalkTriggerTogetherPlayer, "TalkTriggerTogetherPlayer")

void TalkTriggerMultiPlayer::reflect(hm::TypeBuilder<TalkTriggerMultiPlayer>& t) {
    t.field("playerCheckers", &TalkTriggerMultiPlayer::playerCheckers)
        .field("needAreaSetPlayerCount", &TalkTriggerMultiPlayer::needAreaSetPlayerCount)
        .field("Talk", &TalkTriggerMultiPlayer::Talk)
        .field("onTalkOverTarget", &TalkTriggerMultiPlayer::onTalkOverTarget)
        .field("onTalkOverMethod", &TalkTriggerMultiPlayer::onTalkOverMethod);
}

void TalkTriggerMultiPlayer::update() {
    int areas = 0;
    for (const auto& checker : playerCheckers) {
        // An area adds one however many players it holds, so three players in one area do not
        // reach a count of 2. An unset or vanished checker adds nothing.
        if (PlayerChecker* area = checker.get(); area && !area->GetLivePlayerz().empty()) ++areas;
    }
    if (areas < needAreaSetPlayerCount) return;
    startTalkOnBigRunner(Talk, gameObject(), talkOverCalls(OnTalkOver, onTalkOverTarget, onTalkOverMethod));
    // The areas are usually still occupied on the next update, which would start the talk again if
    // the object stayed active.
    gameObject().setActive(false);
}

void TalkTriggerTogetherPlayer::reflect(hm::TypeBuilder<TalkTriggerTogetherPlayer>& t) {
    t.field("playerChecker", &TalkTriggerTogetherPlayer::playerChecker)
        .field("TogetherCount", &TalkTriggerTogetherPlayer::TogetherCount)
        .field("Talk", &TalkTriggerTogetherPlayer::Talk)
        .field("onTalkOverTarget", &TalkTriggerTogetherPlayer::onTalkOverTarget)
        .field("onTalkOverMethod", &TalkTriggerTogetherPlayer::onTalkOverMethod);
}

void TalkTriggerTogetherPlayer::update() {
    // Without an area nothing can be counted, so the trigger just waits.
    PlayerChecker* area = playerChecker.get();
    // A character with two colliders in the area is listed twice: count characters, not entries.
    if (!area || static_cast<int>(area->GetLivePlayerzOnce().size()) < TogetherCount) return;
    startTalkOnBigRunner(Talk, gameObject(), talkOverCalls(OnTalkOver, onTalkOverTarget, onTalkOverMethod));
    gameObject().setActive(false);
}

}  // namespace game
