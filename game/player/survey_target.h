#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"

namespace game {

class PlayerControl;

// What a room door beside an examinable object tells the character's hint (SurveyObject_Door2).
class SurveyDoorPart {
  public:
    virtual ~SurveyDoorPart() = default;
    virtual hm::Behaviour& doorBehaviour() = 0;
    virtual bool doorLocked() const = 0;
    virtual bool doorCanUnlocked(const PlayerControl& pc) const = 0;
    virtual glm::vec4 doorInfoColor() const = 0;
};

// What a character reads of an examinable object. The objects themselves (SurveyObject and the
// behaviours beside it) live with the interactables, which build on the player: the character knows
// them only through this.
class SurveyTarget {
  public:
    virtual ~SurveyTarget() = default;
    virtual hm::Behaviour& surveyBehaviour() = 0;
    virtual bool surveyAllowed() const = 0;  // CanSurvey
    // SurveyObject.Type: 4 shows a speech bubble, 5 a door over the simple player's head.
    virtual int surveyType() const = 0;
    virtual float surveyPriority() const = 0;
    virtual const std::string& surveyText() const = 0;
    // The room door on the same object, or none.
    virtual SurveyDoorPart* doorPart() const = 0;
    // It can be used by a crawling character (the gates of crawl pipes).
    virtual bool usableCrawling() const = 0;
    virtual void PlayerExit() = 0;
};

// What a character reads of the ladder it touches (SurveyObject_Ladder).
class LadderPart {
  public:
    virtual ~LadderPart() = default;
    // The world height of the top of the ladder's extent, and its middle line.
    virtual float top() const = 0;
    virtual float middleX() const = 0;
    // Sets the character's ladder and, when it is in state Normal, starts the climb.
    virtual void OnSurvey(PlayerControl* pc) = 0;
};

}  // namespace game
