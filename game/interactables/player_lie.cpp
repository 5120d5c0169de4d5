/*
 * Times the rescue of a lying character while the rescuer holds its key. OnSurvey ties the two
 * together and starts their animations, then update() adds up HelpTime until the rescue ends in
 * succeed() or LoseSaveOther(). Both of these clear Helping and the rescuer's handle to this
 * object. LoseSaveOther is also registered as a method, so a rescue can be broken off by name.
 */
#include "game/interactables/player_lie.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/foundation/base/GameTimer.h"
#include "game/interactables/survey_object.h"
#include "game/level/modal_menu.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SurveyObject_PlayerLie, "SurveyObject_PlayerLie")

void SurveyObject_PlayerLie::reflect(hm::TypeBuilder<SurveyObject_PlayerLie>& t) {
    t.field("HelpTime", &SurveyObject_PlayerLie::HelpTime)
        .field("LiePlayer", &SurveyObject_PlayerLie::LiePlayer)
        .field("NeedHelpTime", &SurveyObject_PlayerLie::NeedHelpTime)
        .field("Helping", &SurveyObject_PlayerLie::Helping);
    t.method("OnSurvey", &SurveyObject_PlayerLie::OnSurvey).method("LoseSaveOther", &SurveyObject_PlayerLie::LoseSaveOther);
}

void SurveyObject_PlayerLie::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->ShowEBoxText = "HELP";
    // If the scene names nobody, the lying character is looked up among this object's parents.
    if (!LiePlayer) LiePlayer = hm::Handle<PlayerControl>(gameObject().getComponentInParent<PlayerControl>());
}

void SurveyObject_PlayerLie::OnSurvey(hm::Behaviour* character) {
    auto* rescuer = dynamic_cast<PlayerControl*>(character);
    if (!rescuer || rescuer == LiePlayer.get()) return;
    HelpPlayer = hm::Handle<PlayerControl>(rescuer);
    rescuer->aSurveyObject_PlayerLie = hm::Handle<hm::Behaviour>(this);
    Helping = true;
    // Time from an earlier, failed attempt does not count.
    HelpTime = 0;
    rescuer->aThreePartAniamtorController.SetFullState("save");
    if (PlayerControl* lying = LiePlayer.get()) lying->aThreePartAniamtorController.SetFullState("get-up");
}

void SurveyObject_PlayerLie::update() {
    SurveyObject* so = surveyObjectOf(*this);
    // A character cannot rescue itself.
    if (PlayerControl* lying = LiePlayer.get(); lying && so && lying->EnterSurveyObject.get() == so) lying->ExitSurvey(*so);
    if (!Helping) return;
    PlayerControl* rescuer = HelpPlayer.get();
    // Behind a menu the hold neither counts nor fails: the key is not the player's to read.
    if (rescuer && ModalMenu::isOpen()) return;
    // A rescuer that no longer exists counts as one that let go.
    if (!rescuer || !rescuer->SurveyKeyHeld()) {
        LoseSaveOther();
        return;
    }
    HelpTime += GameTimer::DeltaTime();
    // With NeedHelpTime at 3 and frames of 0.5 s, the sixth held frame brings HelpTime to 3.0 and
    // succeeds.
    if (HelpTime >= NeedHelpTime) succeed();
}

void SurveyObject_PlayerLie::LoseSaveOther() {
    // Without a rescue under way a call changes nothing, so it cannot lay a character down that is
    // already up.
    if (!Helping) return;
    if (PlayerControl* lying = LiePlayer.get()) lying->aThreePartAniamtorController.SetFullState("lie");
    if (PlayerControl* rescuer = HelpPlayer.get()) {
        rescuer->aThreePartAniamtorController.SetFullState("stand");
        rescuer->aSurveyObject_PlayerLie.reset();
    }
    hm::log::info("救援失敗");
    Helping = false;
    HelpTime = 0;
}

void SurveyObject_PlayerLie::succeed() {
    // Cleared first, so that a call of LoseSaveOther() during the steps below would find no rescue
    // to fail.
    Helping = false;
    hm::log::info("救援成功");
    if (PlayerControl* lying = LiePlayer.get()) lying->WakeUp();
    PlayerControl* rescuer = HelpPlayer.get();
    if (rescuer) {
        rescuer->aThreePartAniamtorController.SetFullState("stand");
        rescuer->aSurveyObject_PlayerLie.reset();
    }
    gameObject().setActive(false);
    if (rescuer) {
        if (SurveyObject* so = surveyObjectOf(*this)) rescuer->ExitSurvey(*so);
    }
}

}  // namespace game
