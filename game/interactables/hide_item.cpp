/*
 * Runs a hiding place through the states Empty, Entering, PlayerInside and Outing, then back to
 * Empty. OnSurvey starts the way in, and update() starts the way out when the character inside
 * presses its key. The two routines move aState on and share InsidePlayer with update(). Apart
 * from that cycle, update() blocks the SurveyObject for as long as a chase lasts.
 */
#include "game/interactables/hide_item.h"

#include "engine/core/game_object.h"
#include "game/foundation/base/GameTimer.h"
#include "game/interactables/survey_object.h"
#include "game/level/game_manager.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SurveyObject_HideItem, "SurveyObject_HideItem")

namespace {
// The door of the hiding place takes this long to let someone in or out (game seconds).
constexpr double kPassSeconds = 0.3;

// Without a GameManager there is no chase.
bool chaseOn() {
    GameManager* level = GameManager::The();
    return level && level->MonsterChaseEnter;
}
}  // namespace

void SurveyObject_HideItem::reflect(hm::TypeBuilder<SurveyObject_HideItem>& t) {
    t.field("aState", &SurveyObject_HideItem::aState)
        .field("DefensiveLKey", &SurveyObject_HideItem::DefensiveLKey)
        .field("OpenedObject", &SurveyObject_HideItem::OpenedObject)
        .field("aSurveyObject", &SurveyObject_HideItem::aSurveyObject)
        .field("openSound", &SurveyObject_HideItem::openSound)
        .field("closeSound", &SurveyObject_HideItem::closeSound);
    t.method("OnSurvey", &SurveyObject_HideItem::OnSurvey);
}

void SurveyObject_HideItem::start() {
    if (!aSurveyObject) aSurveyObject = hm::Handle<SurveyObject>(surveyObjectOf(*this));
    setWord("HIDE");
    openSound.make(gameObject());
    closeSound.make(gameObject());
}

void SurveyObject_HideItem::setOpened(bool shown) {
    if (hm::GameObject* opened = OpenedObject.get()) opened->setActive(shown);
}

void SurveyObject_HideItem::setWord(const char* word) {
    if (SurveyObject* so = aSurveyObject.get()) so->ShowEBoxText = word;
}

void SurveyObject_HideItem::OnSurvey(hm::Behaviour* character) {
    auto* pc = dynamic_cast<PlayerControl*>(character);
    // A request in any state but Empty is dropped, so a second character cannot replace the one
    // inside or on its way.
    if (!pc || aState != State::Empty) return;
    InsidePlayer = hm::Handle<PlayerControl>(pc);
    startRoutine(entering(InsidePlayer));
}

// The character can disappear during the wait, so the routine keeps a handle and asks it again
// after each co_await instead of holding a pointer.
hm::Routine SurveyObject_HideItem::entering(hm::Handle<PlayerControl> who) {
    aState = State::Entering;
    if (PlayerControl* pc = who.get()) {
        // The place where the character stood outside, stored before the end of the routine moves
        // it.
        GameManager::PlayerLastPosition = pc->transform().position();
        pc->Controllable = false;
        pc->ZeroRigibody();
        pc->SetEInfoShow(false);
    }
    setOpened(true);
    openSound.play();
    co_await hm::seconds(kPassSeconds);
    setOpened(false);
    closeSound.play();
    DefensiveLKey.FirstTrigger = true;
    // The delay counts from the closing of the door, not from the press that started the hiding
    // 0.3 s earlier.
    DefensiveLKey.RefreshTrigger(GameTimer::TotalTime);
    setWord("OUT");
    if (PlayerControl* pc = who.get()) {
        pc->Hide();
        if (SurveyObject* so = aSurveyObject.get()) pc->EnterSurvey(*so);
        pc->SetEInfoShow(true);
        pc->SetEIconShow(true);
        pc->SetEBoxText("OUT");
        glm::vec3 at = pc->transform().position();
        // Only x comes from the hiding place: a character at (2, 0, 1) that hides in a wardrobe at
        // x = 5 ends up at (5, 0, 1).
        pc->transform().setPosition({transform().position().x, at.y, at.z});
    }
    aState = State::PlayerInside;
}

hm::Routine SurveyObject_HideItem::outing(hm::Handle<PlayerControl> who) {
    aState = State::Outing;
    setOpened(true);
    openSound.play();
    if (PlayerControl* pc = who.get()) {
        pc->Show();
        // Visible again, but without control until the door has had its time.
        pc->Controllable = false;
    }
    co_await hm::seconds(kPassSeconds);
    setWord("HIDE");
    if (PlayerControl* pc = who.get()) {
        pc->SetEInfoShow(true);
        pc->SetEBoxText("HIDE");
        pc->Controllable = true;
        // The press that let the character out must not examine something again at once.
        if (!chaseOn()) pc->IgnoreSurveyTimer.RefreshTrigger(GameTimer::TotalTime);
    }
    setOpened(false);
    closeSound.play();
    // Set only after the wait, so nobody else is accepted while the last one is still coming out.
    aState = State::Empty;
    InsidePlayer.reset();
}

void SurveyObject_HideItem::update() {
    if (SurveyObject* so = aSurveyObject.get()) {
        if (chaseOn()) {
            so->CanSurvey = false;
            // Remembers that the chase was what blocked the object. CanSurvey is then restored
            // once, when the chase ends, and is left alone in all other frames.
            IsMonsterChaseEnter = true;
        } else if (IsMonsterChaseEnter) {
            so->CanSurvey = true;
            IsMonsterChaseEnter = false;
        }
    }
    if (aState != State::PlayerInside) return;
    PlayerControl* pc = InsidePlayer.get();
    if (!pc) {
        // The one inside is gone (a scene change, a separation closing): the place is free again.
        aState = State::Empty;
        setWord("HIDE");
        return;
    }
    // This does not look at the chase, so the way out stays open during one. Only the key of the
    // character inside counts.
    if (pc->SurveyKeyDown() && DefensiveLKey.ReadIsTrigger(GameTimer::TotalTime)) startRoutine(outing(InsidePlayer));
}

}  // namespace game
