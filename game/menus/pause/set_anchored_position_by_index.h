#pragma once
#include <glm/vec2.hpp>
#include <limits>
#include <vector>

#include "engine/core/type_registry.h"

namespace game {

// Moves an interface element towards the position of index `Index` in `positions` (anchored positions,
// canvas units) at `speed` units a second of real time; an infinite speed snaps. The interface twin of
// SetPositionByIndex (world transforms on the scaled clock), which would stand still in a pause.
class SetAnchoredPositionByIndex : public hm::Behaviour {
    HM_TYPE(SetAnchoredPositionByIndex)
    static void reflect(hm::TypeBuilder<SetAnchoredPositionByIndex>& t);

    std::vector<glm::vec2> positions;
    int Index = 0;
    float speed = 10;
    void update() override;
    static glm::vec2 stepTowards(glm::vec2 from, glm::vec2 to, float distance);
};

}  // namespace game
