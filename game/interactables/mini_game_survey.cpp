/*
 * Passes an examination on to a MiniGameStarter, with the player index of the character that made
 * it.
 */
#include "game/interactables/mini_game_survey.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/interactables/survey_object.h"
#include "game/level/level_character.h"
#include "game/minigames/mini_game_starter.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(SurveyObject_MiniGame, "SurveyObject_MiniGame")

void SurveyObject_MiniGame::reflect(hm::TypeBuilder<SurveyObject_MiniGame>& t) {
    t.field("starter", &SurveyObject_MiniGame::starter).field("prompt", &SurveyObject_MiniGame::prompt);
    t.method("OnSurvey", &SurveyObject_MiniGame::OnSurvey);
}

void SurveyObject_MiniGame::start() {
    if (SurveyObject* so = surveyObjectOf(*this)) so->ShowEBoxText = prompt;
    // Only a warning: the prompt is still set, and OnSurvey then does nothing.
    if (!starter) hm::log::warning("SurveyObject_MiniGame:" + gameObject().path() + "沒有設定starter");
}

void SurveyObject_MiniGame::OnSurvey(hm::Behaviour* character) {
    MiniGameStarter* game = starter.get();
    if (!game) return;
    // A LevelCharacter brings its own index and a simple Player counts as 0. For anything else,
    // null included, no game starts.
    if (auto* level = dynamic_cast<LevelCharacter*>(character)) {
        game->StartFor(level->PlayerIndex);
    } else if (dynamic_cast<Player*>(character)) {
        game->StartFor(0);
    }
}

}  // namespace game
