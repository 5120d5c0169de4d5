#pragma once
#include <functional>
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

// A value bar for menus: while `selected`, left and right step it by `step`; the mouse sets it where the
// bar is pressed or dragged. The fill picture's fill follows the value and the handle sits at its end.
// It reads the menu keys and the pointer, never the interface focus, so the keys a menu uses for its
// own moves cannot also move it.
class MenuSlider : public hm::Behaviour {
    HM_TYPE(MenuSlider)
    static void reflect(hm::TypeBuilder<MenuSlider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.1f;
    bool selected = false;
    hm::Handle<hm::ui::UIImage> fill;
    hm::Handle<hm::GameObject> handle;
    hm::Handle<hm::GameObject> highlight;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped; listeners hear real changes only.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void update() override;
    void start() override;

  private:
    void paint();
    float value_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace game
