#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace hm::ui {

class UIRect;

// Shows part of a larger content rectangle through its own rectangle (the viewport). The content's
// anchored position is the offset; it stays within the content's bounds. When the selection focus lands
// on something inside the content, the view scrolls just enough to show it.
class ScrollView : public Behaviour {
    HM_TYPE(ScrollView)

    Handle<UIRect> content;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 40.0f;  // canvas units per wheel notch

    glm::vec2 contentOffset() const;
    void setContentOffset(glm::vec2 offset);
    // 0 at the top / left, 1 at the bottom / right.
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 position);
    // Scrolls the least distance that puts the rectangle wholly inside the viewport.
    void keepVisible(const UIRect& child);
    void scrollBy(glm::vec2 delta);

    static void reflect(TypeBuilder<ScrollView>& t);

  private:
    glm::vec2 maxOffset() const;
};

}  // namespace hm::ui
