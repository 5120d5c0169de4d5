/*
 * Starts a routine that waits for the end of the frame, then surveys the door on the player's
 * behalf.
 */
#include "game/interactables/doors/auto_transfer.h"

#include "game/interactables/doors/survey_object_door2.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(AutoTransfer, "AutoTransfer")

void AutoTransfer::reflect(hm::TypeBuilder<AutoTransfer>& t) {
    t.field("p", &AutoTransfer::p).field("aSurveyObject_Door2", &AutoTransfer::aSurveyObject_Door2);
}

void AutoTransfer::start() {
    startRoutine(passAtFrameEnd());
}

hm::Routine AutoTransfer::passAtFrameEnd() {
    co_await hm::endOfFrame();
    // The handles are read after the wait, so a player or door gone by then is skipped.
    Player* player = p.get();
    SurveyObject_Door2* door = aSurveyObject_Door2.get();
    if (player && door) door->OnSurvey(*player);
}

}  // namespace game
