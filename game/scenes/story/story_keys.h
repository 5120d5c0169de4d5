#pragma once
#include "engine/core/type_registry.h"

namespace game {

// The keyboard of a story scene until the dialogue display brings its own: confirm ("return", "space")
// advances the big runner, "left" and "right" pick a choice, "1" and "2" pick and confirm it, and Escape
// quits the game.
class StoryKeys : public hm::Behaviour {
    HM_TYPE(StoryKeys)
    static void reflect(hm::TypeBuilder<StoryKeys>& t);

    bool quitOnEscape = true;
    void update() override;
};

}  // namespace game
