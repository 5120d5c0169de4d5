#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace hm::ui {

class UIRect;

// Places the active children that have a UIRect, in sibling order, from the top-left corner inside the
// padding. Children keep their own sizes (a text child with fitTextHeight takes its wrapped height).
// Layout runs every frame before drawing; rebuild() runs it at once, for code that measures right after
// changing content.
class LayoutGroup : public Behaviour {
  public:
    glm::vec4 padding{0.0f};  // left, right, top, bottom
    glm::vec2 spacing{0.0f};
    // Grow this rectangle's height (keeping its top) to hold the children.
    bool fitHeight = false;

    virtual void rebuild() = 0;
    void onEnable() override;
    void onDisable() override;
    // The height the children need, padding included, after the last rebuild.
    float contentHeight() const { return contentHeight_; }

    template <class T>
    static void reflectLayout(TypeBuilder<T>& t);

  protected:
    std::vector<UIRect*> layoutChildren() const;
    static void place(UIRect& child, glm::vec2 topLeft);
    void fit(float height);
    float contentHeight_ = 0.0f;
};

class HorizontalLayoutGroup : public LayoutGroup {
    HM_TYPE(HorizontalLayoutGroup)
    void rebuild() override;
    static void reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public LayoutGroup {
    HM_TYPE(VerticalLayoutGroup)
    // Stretch children to the inner width.
    bool expandWidth = true;
    void rebuild() override;
    static void reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

// Cells of one size, row by row; `columns` 0 fits as many as the width allows.
class GridLayoutGroup : public LayoutGroup {
    HM_TYPE(GridLayoutGroup)
    glm::vec2 cellSize{100.0f, 100.0f};
    int columns = 0;
    void rebuild() override;
    static void reflect(TypeBuilder<GridLayoutGroup>& t);
};

// Children left to right, wrapping to a new row when the next would pass the inner width.
class FlowLayoutGroup : public LayoutGroup {
    HM_TYPE(FlowLayoutGroup)
    void rebuild() override;
    // Row of each laid-out child, in child order, after the last rebuild.
    const std::vector<int>& rowIndices() const { return rows_; }
    int rowCount() const { return rows_.empty() ? 0 : rows_.back() + 1; }
    // Row of a child object, -1 when it was not laid out.
    int rowOf(const GameObject& child) const;
    static void reflect(TypeBuilder<FlowLayoutGroup>& t);

  private:
    std::vector<int> rows_;
    std::vector<const GameObject*> placed_;
};

// Rebuilds every enabled layout group of a world, innermost first.
void rebuildLayouts(World& world);

}  // namespace hm::ui
