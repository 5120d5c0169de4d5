#pragma once
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/level/game_manager_state.h"

namespace game {

// The gate of a crawl pipe (beside a SurveyObject). An Enter gate puts the main character in the pipe at
// TargetPosition, crawling, behind the level's in-pipe mask; an Exit gate lets it out standing. With a
// figure (EnterAnimator or ExitAnimator) the character is hidden while the figure plays "enter-pipe" /
// "exit-pipe", and goes in or out when the figure reaches "over-enter-pipe" / "over-exit-pipe".
class SurveyObject_VentilationPipeGate : public hm::Behaviour {
    HM_TYPE(SurveyObject_VentilationPipeGate)
    static void reflect(hm::TypeBuilder<SurveyObject_VentilationPipeGate>& t);

    enum class Type { Enter = 0, Exit = 1 };

    Type aType = Type::Enter;
    hm::Handle<hm::anim::Animator> EnterAnimator, ExitAnimator;
    GameManagerState::FaceTo TargetPlayerFaceTo = GameManagerState::FaceTo::Right;
    hm::Handle<hm::GameObject> TargetPosition;

    void awake() override;
    void start() override;
    void update() override;
    void OnSurvey(hm::Behaviour* character);

  private:
    hm::anim::Animator* figure() const;
    void pass();
};

}  // namespace game
