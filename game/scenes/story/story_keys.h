#pragma once
#include "engine/core/type_registry.h"

namespace game {

// The keys of a story scene, from the dialogue screen's actions of the binding table: confirm (return,
// space) advances the big runner, left and right pick a choice, 1 and 2 pick and confirm it, and cancel
// (Escape) quits the game.
class StoryKeys : public hm::Behaviour {
    HM_TYPE(StoryKeys)
    static void reflect(hm::TypeBuilder<StoryKeys>& t);

    bool quitOnEscape = true;
    void update() override;
};

}  // namespace game
