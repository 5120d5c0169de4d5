/*
 * Tells characters when an examinable object comes into or leaves their reach, and passes each
 * examination on to the subscribers in Surveyed. The trigger callbacks look for a character on the
 * collider and hand it this object. CanSurvey gates entering, and a timed routine can switch it
 * off for a while.
 */
#include "game/interactables/survey_object.h"

#include "engine/core/game_object.h"
#include "game/player/player_control.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(SurveyObject, "SurveyObject")

void SurveyObject::reflect(hm::TypeBuilder<SurveyObject>& t) {
    t.field("CanSurvey", &SurveyObject::CanSurvey)
        .field("Priority", &SurveyObject::Priority)
        .field("ShowEBoxText", &SurveyObject::ShowEBoxText)
        .field("type", &SurveyObject::type_)
        .field("PlayerEnter", &SurveyObject::PlayerEnter)
        .field("UsableCrawling", &SurveyObject::UsableCrawling);
    // Other code reaches these two by name: GameManager sends "SetDelayCanSurvey" to the objects
    // at the player's position.
    t.method("OnSurvey", &SurveyObject::OnSurvey).method("SetDelayCanSurvey", &SurveyObject::SetDelayCanSurvey);
}

SurveyObject* surveyObjectOf(hm::Behaviour& beside) {
    return beside.gameObject().getComponent<SurveyObject>();
}

SurveyDoorPart* SurveyObject::doorPart() const {
    return dynamic_cast<SurveyDoorPart*>(door_.get());
}

void SurveyObject::OnSurvey(hm::Behaviour* character) {
    if (!character) return;
    hm::Handle<hm::Behaviour> who(character);
    // A handler may destroy this object or the character: each call checks both are still there.
    const auto handlers = Surveyed;
    hm::Handle<SurveyObject> self(this);
    for (const auto& handler : handlers) {
        if (!self || !who) return;
        if (handler) handler(*who.get());
    }
}

void SurveyObject::onTriggerEnter(hm::Collider& other) {
    if (!CanSurvey) return;
    if (auto* pc = other.gameObject().getComponent<PlayerControl>()) {
        PlayerEnter = true;
        pc->EnterSurvey(*this);
    }
    if (auto* player = other.gameObject().getComponentInParent<Player>()) {
        PlayerEnter = true;
        player->enterSuevey(*this);
    }
}

// Leaving is reported even while CanSurvey is false, so a character does not hold on to an object
// switched off while it stood inside.
void SurveyObject::onTriggerExit(hm::Collider& other) {
    if (auto* pc = other.gameObject().getComponent<PlayerControl>()) {
        pc->ExitSurvey(*this);
        if (CanSurvey) PlayerEnter = false;
    }
    if (auto* player = other.gameObject().getComponentInParent<Player>()) {
        player->exitSurvey(*this);
        if (CanSurvey) PlayerEnter = false;
    }
}

void SurveyObject::SetDelayCanSurvey() {
    // A repeated call restarts the three seconds; without the stop, the older routine would set
    // CanSurvey back to true too early.
    if (delay_) stopRoutine(delay_);
    delay_ = startRoutine(delayCanSurvey());
}

hm::Routine SurveyObject::delayCanSurvey() {
    CanSurvey = false;
    co_await hm::seconds(3);
    CanSurvey = true;
    delay_ = 0;
}

}  // namespace game
