/*
 * Moves the main character into or out of a crawl pipe, at once or after an animation. Without a
 * figure, OnSurvey calls pass() directly. With one, it hides the character and plays the
 * animation, and update() waits for the figure's end state before it calls pass(). No separate
 * flag records a running passage: the figure's object being active is the sign of it.
 */
#include "game/interactables/doors/ventilation_pipe_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/camera/camera_move.h"
#include "game/interactables/survey_object.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"
#include "game/level/game_manager.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SurveyObject_VentilationPipeGate, "SurveyObject_VentilationPipeGate")

void SurveyObject_VentilationPipeGate::reflect(hm::TypeBuilder<SurveyObject_VentilationPipeGate>& t) {
    t.field("aType", &SurveyObject_VentilationPipeGate::aType)
        .field("EnterAnimator", &SurveyObject_VentilationPipeGate::EnterAnimator)
        .field("ExitAnimator", &SurveyObject_VentilationPipeGate::ExitAnimator)
        .field("TargetPlayerFaceTo", &SurveyObject_VentilationPipeGate::TargetPlayerFaceTo)
        .field("TargetPosition", &SurveyObject_VentilationPipeGate::TargetPosition);
    t.method("OnSurvey", &SurveyObject_VentilationPipeGate::OnSurvey);
}

void SurveyObject_VentilationPipeGate::awake() {
    // A character in the pipe crawls: the gates are the one thing it can use.
    if (SurveyObject* so = surveyObjectOf(*this)) so->UsableCrawling = true;
}

void SurveyObject_VentilationPipeGate::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->ShowEBoxText = "ENTER";
    if (!TargetPosition) hm::log::warning("警告[" + gameObject().name() + "]管道未設定出口!");
}

// Null when the animator for this gate's own type is not set; an Exit gate never falls back on
// EnterAnimator.
hm::anim::Animator* SurveyObject_VentilationPipeGate::figure() const {
    return aType == Type::Enter ? EnterAnimator.get() : ExitAnimator.get();
}

// The examining character is ignored: the one that moves is PlayerControl::The().
void SurveyObject_VentilationPipeGate::OnSurvey(hm::Behaviour*) {
    PlayerControl* main = PlayerControl::The();
    if (!main) return;
    // Must come before pass(), which overwrites the position.
    GameManager::PlayerLastPosition = main->transform().position();
    hm::anim::Animator* shown = figure();
    if (!shown) {
        pass();
        return;
    }
    main->Controllable = false;
    main->gameObject().setActive(false);
    shown->gameObject().setActive(true);
    shown->play(aType == Type::Enter ? "enter-pipe" : "exit-pipe");
}

void SurveyObject_VentilationPipeGate::update() {
    hm::anim::Animator* shown = figure();
    // OnSurvey switches the figure on and the code below switches it off, so pass() runs once for
    // each passage.
    if (!shown || !shown->gameObject().activeInHierarchy()) return;
    if (!shown->isState(aType == Type::Enter ? "over-enter-pipe" : "over-exit-pipe")) return;
    PlayerControl* main = PlayerControl::The();
    // The character is switched on before pass() changes its state and body, and gets control back
    // only when everything is in place.
    if (main) main->gameObject().setActive(true);
    pass();
    shown->gameObject().setActive(false);
    if (main) main->Controllable = true;
}

void SurveyObject_VentilationPipeGate::pass() {
    PlayerControl* main = PlayerControl::The();
    if (!main) return;
    if (SurveyObject* so = surveyObjectOf(*this)) main->ExitSurvey(*so);
    // Without a target the character stays where it is, but still changes between crawling and
    // standing.
    if (hm::GameObject* target = TargetPosition.get()) {
        main->transform().setPosition(target->transform().position());
        // A pipe may come out in another room: the character and its camera go into it.
        SmallScene* room = target->getComponentInParent<SmallScene>();
        if (room && room != main->In()) {
            SceneHelper::setPlayerScene(*main, room);
            if (CameraMove* camera = main->aCameraMove.get()) camera->enterRoom(*room);
        }
    }
    bool entering = aType == Type::Enter;
    if (entering) {
        main->SetCrawl();
    } else {
        main->SetNormal();
    }
    main->ZeroRigibody();
    // True from an Enter gate and false from an Exit gate, so the gates of a pipe have to come in
    // pairs for the level to leave its in-pipe state.
    if (GameManager* level = GameManager::The()) level->SetVentilationPipe(entering);
    glm::vec3 scale = main->transform().localScale();
    // Facing is the sign of the x scale: Left turns a scale of (1, 1, 1) into (-1, 1, 1). The size
    // of x is overwritten too, while y and z are kept.
    scale.x = TargetPlayerFaceTo == GameManagerState::FaceTo::Left ? -1.0f : 1.0f;
    main->transform().setLocalScale(scale);
}

}  // namespace game
