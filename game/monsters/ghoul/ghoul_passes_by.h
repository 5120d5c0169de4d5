#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/monsters/ghoul/hunted.h"

namespace game {

class Ghoul;

// Ends a hunt that the player sits out in a hiding place: once `ghoul` has hunted her and she has been
// hidden for `hiddenSeconds` of game time on end, it goes (its object off), `passedKey` is set in the
// bool table, and `passedStory` runs on the big runner as soon as she is out and free again. A level
// entered with `passedKey` already set starts with the ghoul gone and no story.
class GhoulPassesBy : public hm::Behaviour {
    HM_TYPE(GhoulPassesBy)
    static void reflect(hm::TypeBuilder<GhoulPassesBy>& t);

    hm::Handle<Ghoul> ghoul;
    float hiddenSeconds = 12;
    std::string passedKey;
    std::string passedStory;
    float hiddenFor = 0;
    bool passed = false;

    void start() override;
    void update() override;

  private:
    void pass();
    Hunted prey_;
    bool storyDone_ = false;
};

}  // namespace game
