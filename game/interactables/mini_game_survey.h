#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class MiniGameStarter;

// Examining this object (beside a SurveyObject) starts a mini-game for whoever examined it: its
// `starter`'s StartFor with that character's player index (the simple player of a story scene is 0).
// Put the starter on an object without a trigger area of its own, or it would also answer the survey
// key by itself.
class SurveyObject_MiniGame : public hm::Behaviour {
    HM_TYPE(SurveyObject_MiniGame)
    static void reflect(hm::TypeBuilder<SurveyObject_MiniGame>& t);

    hm::Handle<MiniGameStarter> starter;
    std::string prompt = "USE";

    void start() override;
    void OnSurvey(hm::Behaviour* character);
};

}  // namespace game
