/*
 * Keeps a character's ladder handle in step with this trigger area: stay events of its main
 * collider set the handle, the exit event clears it. Examining the ladder sets the same handle,
 * and starts the climb at once if the character is in the Normal state.
 */
#include "game/interactables/doors/survey_object_ladder.h"

#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SurveyObject_Ladder, "SurveyObject_Ladder")

void SurveyObject_Ladder::reflect(hm::TypeBuilder<SurveyObject_Ladder>& t) {
    t.field("area", &SurveyObject_Ladder::area);
    t.method("OnSurvey", &SurveyObject_Ladder::OnSurveyBy);
}

void SurveyObject_Ladder::awake() {
    if (!area) area = hm::Handle<hm::Collider>(gameObject().getComponent<hm::Collider>());
}

namespace {
// Gives null for any collider but the character's MainCollider, so another collider of the same
// character leaving the area cannot end a climb.
PlayerControl* mainColliderOwner(hm::Collider& other) {
    auto* pc = other.gameObject().getComponentInParent<PlayerControl>();
    return pc && pc->MainCollider.get() == &other ? pc : nullptr;
}
}  // namespace

void SurveyObject_Ladder::onTriggerStay(hm::Collider& other) {
    if (PlayerControl* pc = mainColliderOwner(other)) pc->ladder = hm::Handle<hm::Behaviour>(this);
}

void SurveyObject_Ladder::onTriggerExit(hm::Collider& other) {
    PlayerControl* pc = mainColliderOwner(other);
    // Where two ladders overlap, the other may hold the handle by now; leaving this one must not
    // end that climb.
    if (!pc || pc->ladder.get() != static_cast<hm::Behaviour*>(this)) return;
    if (pc->aState == PlayerState::Climb) pc->SetNoClimbToNormal();
    pc->ladder.reset();
}

void SurveyObject_Ladder::OnSurvey(PlayerControl* pc) {
    if (!pc) return;
    pc->ladder = hm::Handle<hm::Behaviour>(this);
    if (pc->aState == PlayerState::Normal) pc->SetClimb();
}

void SurveyObject_Ladder::OnSurveyBy(hm::Behaviour* character) {
    OnSurvey(dynamic_cast<PlayerControl*>(character));
}

float SurveyObject_Ladder::top() const {
    const hm::Collider* c = area.get();
    return c ? c->bounds().max.y : transform().position().y;
}

}  // namespace game
