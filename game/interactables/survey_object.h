#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "game/player/survey_target.h"

namespace game {

// Something a player can examine: it tells the characters whose collider enters its trigger area that
// it is in reach, and the character that examines it sends "OnSurvey" (the argument is the character, as
// a behaviour) to its scene object, where every behaviour with an "OnSurvey" method answers: hiding
// places, switches, oil, doors, talk objects.
//
// To make something new examinable, either put a behaviour with an "OnSurvey" method beside a
// SurveyObject, or subscribe to `Surveyed` (a mini-game started from an object does this; see
// docs/interactables.md).
class SurveyObject : public hm::Behaviour, public SurveyTarget {
    HM_TYPE(SurveyObject)
    static void reflect(hm::TypeBuilder<SurveyObject>& t);

    enum class Type { AVG = 0, Ladder = 1, CarryObject = 2, Other = 3, bubble = 4, door = 5 };

    bool CanSurvey = true;
    float Priority = 0;
    std::string ShowEBoxText;
    Type type_ = Type::Other;  // "type" in scene files; type() is the engine's
    bool PlayerEnter = false;
    // Usable by a crawling character (set by the gates of crawl pipes).
    bool UsableCrawling = false;
    // Run on every examination of this object, after nothing else; each gets the examining character.
    std::vector<std::function<void(hm::Behaviour& character)>> Surveyed;

    void OnSurvey(hm::Behaviour* character);
    void PlayerExit() override { PlayerEnter = false; }
    // Not examinable for 3 s of game time (a door fled through with a monster behind).
    void SetDelayCanSurvey();
    // A room door on the same object makes this object a door to the characters.
    void setDoorPart(SurveyDoorPart* door) { door_ = door ? hm::Handle<hm::Behaviour>(&door->doorBehaviour()) : nullptr; }

    hm::Behaviour& surveyBehaviour() override { return *this; }
    bool surveyAllowed() const override { return CanSurvey; }
    int surveyType() const override { return static_cast<int>(type_); }
    float surveyPriority() const override { return Priority; }
    const std::string& surveyText() const override { return ShowEBoxText; }
    SurveyDoorPart* doorPart() const override;
    bool usableCrawling() const override { return UsableCrawling; }

    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;
    void onDisable() override { PlayerEnter = false; }
    void onDestroy() override { PlayerEnter = false; }

  private:
    hm::Routine delayCanSurvey();
    hm::Handle<hm::Behaviour> door_;
    hm::RoutineId delay_ = 0;
};

// The SurveyObject beside a behaviour, or none.
SurveyObject* surveyObjectOf(hm::Behaviour& beside);

}  // namespace game
