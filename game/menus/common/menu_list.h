#pragma once
#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

// One choice of a menu list: what it does (a registered method sent to `target`, with `argument` as its
// text when given, else `number` when it is 0 or more), its label and the highlight shown while it is
// the current choice.
class MenuItem : public hm::Behaviour {
    HM_TYPE(MenuItem)
    static void reflect(hm::TypeBuilder<MenuItem>& t);

    hm::Handle<hm::GameObject> target;
    std::string method;
    std::string argument;
    int number = -1;
    hm::Handle<hm::GameObject> highlight;
    hm::Handle<hm::ui::UIText> label;
    glm::vec4 selectedColor{0.96f, 0.78f, 0.42f, 1.0f};
    glm::vec4 normalColor{0.87f, 0.90f, 0.94f, 1.0f};
    bool interactable = true;

    void activate();
    void show(bool current);
};

// A column (or row) of choices driven by the menu keys, the controller through them, and the mouse:
// up and down (left and right when `horizontal`) move between the shown, interactable items, stopping at
// the ends; Enter or a click activates; hovering picks. `blocked` (set by the menu that owns the list,
// for its fades) holds all input. Each action uses up the frame's menu input.
class MenuList : public hm::Behaviour {
    HM_TYPE(MenuList)
    static void reflect(hm::TypeBuilder<MenuList>& t);

    std::vector<hm::Handle<MenuItem>> items;
    int index = 0;
    bool horizontal = false;
    // Where the list starts whenever it is shown (none: where it was).
    int startIndex = -1;
    std::function<bool()> blocked;
    // Called when the current choice changes.
    std::function<void(int)> onMove;

    void onEnable() override;
    void update() override;
    // Makes `i` the current choice when it is shown and interactable.
    void select(int i);
    MenuItem* current() const;

  private:
    bool usable(int i) const;
    void step(int direction);
    void paint();
};

}  // namespace game
