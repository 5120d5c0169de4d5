/*
 * Turns a can in the level into a carried one: switched off, hung under the character and held in
 * its Oil handle, where OilLamp looks for it.
 */
#include "game/interactables/oil.h"

#include "engine/core/game_object.h"
#include "game/interactables/survey_object.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SurveyObject_Oil, "SurveyObject_Oil")

void SurveyObject_Oil::reflect(hm::TypeBuilder<SurveyObject_Oil>& t) {
    t.method("OnSurvey", &SurveyObject_Oil::OnSurvey);
}

void SurveyObject_Oil::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->ShowEBoxText = "TAKE";
}

void SurveyObject_Oil::OnSurvey(hm::Behaviour* character) {
    auto* pc = dynamic_cast<PlayerControl*>(character);
    // One can at a time: a character that already has one leaves this one where it is.
    if (!pc || pc->Oil) return;
    if (SurveyObject* so = surveyObjectOf(*this)) pc->ExitSurvey(*so);
    pc->SetCarryOil();
    pc->Oil = hm::Handle<hm::GameObject>(&gameObject());
    gameObject().setActive(false);
    gameObject().setParent(&pc->gameObject(), false);
    transform().setLocalPosition({0, 0, 0});
}

}  // namespace game
