#pragma once
#include "engine/render/material.h"

namespace game {

struct MaterialHelp {
    // The target takes the source's shader and all of its values.
    static void copy(hm::render::Material& target, const hm::render::Material& source);
};

}  // namespace game
