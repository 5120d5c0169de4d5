#pragma once
#include <memory>
#include <string>

#include "engine/render/text/font.h"

namespace game {

// The font of a "［font-PATH］" box: a font file by resource path, loaded once and shared by every
// box that names it. None, with the resource loader's line, for a path that holds no font.
std::shared_ptr<hm::render::Font> effectFont(const std::string& path);

}  // namespace game
