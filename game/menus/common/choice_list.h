#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"

namespace game {

// A column of choices drawn as one picture per highlighted choice: up and down move the index,
// stopping at the ends (a move uses up the frame's menu input), and the shower shows the current picture.
void moveChoice(int& index, size_t count, bool keys);
// The mouse over the choices' targets: hovering picks one; true when one was clicked this frame.
bool pointChoice(int& index, const std::vector<hm::Handle<hm::GameObject>>& targets);
void showChoice(const hm::Handle<hm::ui::UIImage>& shower,
                const std::vector<std::shared_ptr<const hm::render::Sprite>>& pictures, int index);

// What the player did with a choice column this frame.
enum class ChoiceAction { None, Confirm, Back };
// One frame of a choice column: the pointer, then up and down, the picture, then Enter (or a click) and,
// when the column has a way back, Escape. An action uses up the frame's menu input.
ChoiceAction playChoice(int& index, const std::vector<hm::Handle<hm::GameObject>>& targets,
                        const hm::Handle<hm::ui::UIImage>& shower,
                        const std::vector<std::shared_ptr<const hm::render::Sprite>>& pictures, bool keys,
                        bool hasBack);

}  // namespace game
