/*
 * Overwrites a material in place, so its holders keep their pointer.
 */
#include "game/camera/shading/material_help.h"

namespace game {

void MaterialHelp::copy(hm::render::Material& target, const hm::render::Material& source) {
    target = source;
}

}  // namespace game
