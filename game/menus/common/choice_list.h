#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"

namespace game {

// A column of choices drawn as one picture per highlighted choice: up and down move the index,
// stopping at the ends, and the shower shows the current picture.
void moveChoice(int& index, size_t count, bool keys);
void showChoice(const hm::Handle<hm::ui::UIImage>& shower,
                const std::vector<std::shared_ptr<const hm::render::Sprite>>& pictures, int index);

}  // namespace game
