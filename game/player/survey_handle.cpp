// The examining part of PlayerControl: the objects in reach, the one chosen, the examine box over the
// character and the Survey key that sends "OnSurvey".
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_manager.h"
#include "game/level/modal_menu.h"
#include "game/player/player_control.h"
#include "game/player/survey_rules.h"
#include "game/player/survey_target.h"

namespace game {

namespace {

// Null covers two cases at once: a handle that resolves to no object and a behaviour that is not a
// SurveyTarget. Callers need one check for both.
SurveyTarget* targetOf(const hm::Handle<hm::Behaviour>& handle) {
    return dynamic_cast<SurveyTarget*>(handle.get());
}

// A scene without a GameManager counts as in play, so examining also works where no level runs.
bool levelInWorld() {
    GameManager* level = GameManager::The();
    return !level || level->aState == GameManager::State::GameWorld;
}

}  // namespace

LadderPart* PlayerControl::ladderPart() const {
    return dynamic_cast<LadderPart*>(ladder.get());
}

// An object already listed keeps its old place. The order matters, because SurveyHandle breaks
// ties between equal priorities by it.
void PlayerControl::EnterSurvey(hm::Behaviour& object) {
    hm::Handle<hm::Behaviour> handle(&object);
    if (std::find(SurveyObjectz.begin(), SurveyObjectz.end(), handle) == SurveyObjectz.end())
        SurveyObjectz.push_back(handle);
}

// The object gets its PlayerExit even when it was not in the list, for instance after SurveyHandle
// had dropped it.
void PlayerControl::ExitSurvey(hm::Behaviour& object) {
    if (auto* target = dynamic_cast<SurveyTarget*>(&object)) target->PlayerExit();
    std::erase(SurveyObjectz, hm::Handle<hm::Behaviour>(&object));
}

bool PlayerControl::SurveyKeyDown() const {
    return !ModalMenu::isOpen() && aPlayerControlInput.down(InputAction::Survey);
}

bool PlayerControl::SurveyKeyHeld() const {
    return !ModalMenu::isOpen() && aPlayerControlInput.held(InputAction::Survey);
}

namespace {
// SurveyHandle takes this snapshot once per call and judges every candidate by it.
survey_rules::Surveyer surveyerOf(const PlayerControl& pc) {
    survey_rules::Surveyer who;
    who.state = pc.aState;
    who.controllable = pc.Controllable;
    who.timerDue = pc.IgnoreSurveyTimer.ReadIsTrigger(GameTimer::TotalTime);
    who.hp = pc.HP.V();
    who.inWorld = levelInWorld() && !ModalMenu::isOpen();
    who.rolling = pc.Rolling;
    who.aiming = pc.AimMode;
    return who;
}

bool checkWith(const survey_rules::Surveyer& who, SurveyTarget& target) {
    hm::Behaviour& behaviour = target.surveyBehaviour();
    return survey_rules::checkCanSurvey(who, behaviour.gameObject().activeInHierarchy(), target.surveyAllowed(),
                                        {target.doorPart() != nullptr, target.usableCrawling()});
}
}  // namespace

bool PlayerControl::CanSurvey() const {
    return survey_rules::canSurvey(surveyerOf(*this));
}

bool PlayerControl::CheckCanSurvey(hm::Behaviour& object) const {
    auto* target = dynamic_cast<SurveyTarget*>(&object);
    return target && checkWith(surveyerOf(*this), *target);
}

// Rebuilds the choice from nothing on each call: filter the objects in reach, choose one, prune
// the list, update the box, then answer the key.
void PlayerControl::SurveyHandle() {
    EnterSurveyObject.reset();
    aSurveyObject_Door2.reset();
    CanSurveyObjectz.clear();
    const survey_rules::Surveyer who = surveyerOf(*this);
    // Walking backwards puts the latest entered first. If A enters, then B, both with priority 1,
    // the candidates are {B, A}; choose keeps the later index on a tie, so index 1, A, wins.
    for (auto it = SurveyObjectz.rbegin(); it != SurveyObjectz.rend(); ++it) {
        if (SurveyTarget* target = targetOf(*it); target && checkWith(who, *target)) CanSurveyObjectz.push_back(*it);
    }
    // No null check is needed here, since a handle enters this list only after it resolved to a
    // target.
    int chosen = survey_rules::choose(CanSurveyObjectz.size(),
                                      [&](size_t i) { return targetOf(CanSurveyObjectz[i])->surveyPriority(); });
    SurveyTarget* target = chosen >= 0 ? targetOf(CanSurveyObjectz[static_cast<size_t>(chosen)]) : nullptr;
    if (target) EnterSurveyObject = CanSurveyObjectz[static_cast<size_t>(chosen)];

    const bool lying = aState == State::Lying;
    // Drops objects that are gone or inactive and, while lying, everything without a door. What is
    // dropped comes back only through another EnterSurvey. Objects that merely fail checkWith for
    // another reason stay listed and are tried again on the next call.
    std::erase_if(SurveyObjectz, [lying](const hm::Handle<hm::Behaviour>& h) {
        SurveyTarget* t = targetOf(h);
        return !t || !h->gameObject().activeInHierarchy() || (lying && !t->doorPart());
    });

    survey_rules::Chosen seen;
    if (target) {
        seen.any = true;
        // A view into the target's own string, so it must be used up within this call.
        seen.text = target->surveyText();
        if (SurveyDoorPart* door = target->doorPart()) {
            aSurveyObject_Door2 = hm::Handle<hm::Behaviour>(&door->doorBehaviour());
            seen.door = true;
            seen.locked = door->doorLocked();
            seen.canUnlock = door->doorCanUnlocked(*this);
            seen.infoColor = door->doorInfoColor();
        }
    }
    survey_rules::Hint hint = survey_rules::hintFor(seen, aState);
    if (hint.change) {
        SetEInfoShow(hint.box);
        SetEIconShow(hint.icon);
        if (hm::ui::UIText* label = EBoxText.get(); hint.box && label) {
            // Written only when it changes: the box is shown every frame something is in reach.
            if (label->text != hint.text) label->text.assign(hint.text);
            label->color = hint.color;
        }
    }

    // The key is tested before the pause, so an unpressed frame never spends it.
    if (!target || !SurveyKeyDown()) return;
    hm::GameObject& object = target->surveyBehaviour().gameObject();
    hm::log::info("[" + std::to_string(PlayerIndex) + "]調查:" + object.name());
    // Starts the pause: until it runs out timerDue is false, so no object qualifies and a second
    // press does nothing.
    IgnoreSurveyTimer.RefreshTrigger(GameTimer::TotalTime);
    SetEInfoShow(false);
    horizontalDirection = 0;
    // Sent last, so these lines cannot overwrite what the receiver does to the character. The
    // std::any holds a hm::Behaviour*, and a receiver must cast to exactly that type, not to
    // PlayerControl*.
    hm::sendMessage(object, "OnSurvey", std::any(static_cast<hm::Behaviour*>(this)));
}

}  // namespace game
