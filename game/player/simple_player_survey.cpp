// The examining part of the simple player: the objects in reach, the one chosen, the icon over the
// character's head and the Survey key (or the touch button) that sends "OnSurvey".
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/level/modal_menu.h"
#include "game/player/simple_player.h"
#include "game/player/survey_rules.h"
#include "game/player/survey_target.h"

namespace game {

namespace {

// Gives null both for an empty handle and for a behaviour that is no SurveyTarget, so callers need
// one test for either.
SurveyTarget* targetOf(const hm::Handle<hm::Behaviour>& handle) {
    return dynamic_cast<SurveyTarget*>(handle.get());
}

// SurveyObject.Type's door and speech bubble.
constexpr int kBubbleType = 4, kDoorType = 5;

// Walks up through the parents, putting each name in front: a Door inside Room gives "/Room/Door".
std::string pathOf(const hm::GameObject& object) {
    std::string path;
    for (const hm::GameObject* o = &object; o; o = o->parent()) path.insert(0, "/" + o->name());
    return path;
}

}  // namespace

// An object is listed once however often it is reported, so a single exitSurvey removes it.
void Player::enterSuevey(hm::Behaviour& object) {
    hm::Handle<hm::Behaviour> handle(&object);
    if (std::find(surveyObjectz.begin(), surveyObjectz.end(), handle) == surveyObjectz.end())
        surveyObjectz.push_back(handle);
}

void Player::exitSurvey(hm::Behaviour& object) {
    std::erase(surveyObjectz, hm::Handle<hm::Behaviour>(&object));
}

// With simulate set, an object can be chosen even without control, but the icon and survey itself
// still need controllable.
bool Player::CheckCanSurvey(hm::Behaviour& object) const {
    auto* target = dynamic_cast<SurveyTarget*>(&object);
    return target && target->surveyAllowed() && (controllable || simulate);
}

// Runs a whole update so that the choice and the icon follow the empty list at once; this includes
// a movement step.
void Player::clearSurveyObjectzAndUpadte() {
    surveyObjectz.clear();
    update();
}

void Player::examinationStep() {
    EnterSurveyObject.reset();
    canSurveyObjectz.clear();
    // Dead, inactive and unsuitable objects go first, because the loop below dereferences each
    // handle without a test.
    std::erase_if(surveyObjectz, [](const hm::Handle<hm::Behaviour>& h) {
        return !targetOf(h) || !h->gameObject().activeInHierarchy();
    });
    // Candidates are gathered from the newest to the oldest, so index 0 given to the chooser is
    // the object entered last.
    for (auto it = surveyObjectz.rbegin(); it != surveyObjectz.rend(); ++it) {
        if (CheckCanSurvey(*it->get())) canSurveyObjectz.push_back(*it);
    }
    int chosen = survey_rules::choose(canSurveyObjectz.size(),
                                      [&](size_t i) { return targetOf(canSurveyObjectz[i])->surveyPriority(); });
    // A negative result means nothing was chosen, and EnterSurveyObject stays empty from the reset
    // above.
    if (chosen >= 0) EnterSurveyObject = canSurveyObjectz[static_cast<size_t>(chosen)];

    hm::render::SpriteRenderer* icon = talkBoxIcon.get();
    GameSystem* system = GameSystem::active();
    SurveyTarget* target = targetOf(EnterSurveyObject);
    if (target && controllable && cdSurvey.ReadIsTrigger(GameTimer::TotalTime)) {
        if (system) system->setAShine(true);
        if (icon) {
            // Other types leave the sprite alone, as does a missing picture for these two.
            if (target->surveyType() == kDoorType && doorTalkBoxSprite) icon->sprite = doorTalkBoxSprite;
            if (target->surveyType() == kBubbleType && bubbleTalkBoxSprite) icon->sprite = bubbleTalkBoxSprite;
        }
        if (!ModalMenu::isOpen() && aPlayerControlInput.down(InputAction::Survey)) survey();
        // The examination may have switched the icon off; it shows again once something is in reach.
        if (icon && EnterSurveyObject && !icon->enabled()) icon->setEnabled(true);
        return;
    }
    hm::anim::Animator* hint = ui.get();
    if (controllable) {
        // The hint stays up until the first walk by key. Without control it is cleared at once,
        // unless outsideControlNoneControlalbeUI asks to keep it.
        if (hint && isMoved) hint->play("none");
        if (system) system->setAShine(false);
    } else if (hint && !outsideControlNoneControlalbeUI) {
        hint->play("none");
    }
    if (icon && icon->enabled()) icon->setEnabled(false);
}

void Player::survey() {
    // The conditions are tested again here because pressSurveyButton comes straight in, without
    // the checks in examinationStep.
    SurveyTarget* target = targetOf(EnterSurveyObject);
    // The pause is spent by an examination, never by a check: the first press after it always works.
    if (!target || !controllable || !cdSurvey.ReadIsTrigger(GameTimer::TotalTime)) return;
    cdSurvey.FirstTrigger = true;
    cdSurvey.RefreshTrigger(GameTimer::TotalTime);
    if (startToShineSpace) {
        if (hm::anim::Animator* hint = ui.get()) hint->play("none");
        startToShineSpace = false;
    }
    hm::GameObject& object = target->surveyBehaviour().gameObject();
    hm::log::info("<color=\"blue\">調查:</color>" + pathOf(object));
    setVelocity({0, 0});
    if (hm::render::SpriteRenderer* icon = talkBoxIcon.get()) {
        icon->setEnabled(false);
        icon->sprite = nullptr;
    }
    // Sent last, when the pause has restarted and the icon is off, so the receiver may change this
    // character freely. The argument is held as hm::Behaviour*, and std::any_cast must name
    // exactly that type; asking for Player* would fail.
    hm::sendMessage(object, "OnSurvey", std::any(static_cast<hm::Behaviour*>(this)));
}

}  // namespace game
